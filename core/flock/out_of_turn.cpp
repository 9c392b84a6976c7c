#include "flock/out_of_turn.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace saver {

namespace {

// Depths in the queue's heap, whose entry i has the children 2i + 1 and 2i + 2.
int depthOf(std::size_t place) {
    return int(std::bit_width(place + 1)) - 1;
}

// The depth of the deepest entry whose subtree holds both places.
int sharedDepth(std::size_t a, std::size_t b) {
    std::size_t first = a + 1;
    std::size_t second = b + 1;
    const int firstDepth = depthOf(a);
    const int secondDepth = depthOf(b);
    if (firstDepth > secondDepth) {
        first >>= firstDepth - secondDepth;
    } else {
        second >>= secondDepth - firstDepth;
    }
    return std::min(firstDepth, secondDepth) - int(std::bit_width(first ^ second));
}

}  // namespace

bool noneOutOfTurn(const SpatialGrid& grid, std::size_t self,
                   const NearestOthers::Candidate* nearest, std::size_t wanted) {
    // Every other is pushed in flock order, the creature itself left out.
    auto placeOf = [self](std::size_t index) { return index > self ? index - 1 : index; };
    const std::size_t entries = grid.size() - 1;
    if (entries < 2 * wanted + 2) {
        return false;
    }
    const std::size_t settled = entries - wanted - 1;  // places the pops that matter never take
    for (const std::uint32_t index : grid.outsideCells()) {
        // An infinite distance comes after the wanted ones, which are all nearer than another
        // kept one and so finite.
        const Creature& other = grid.creature(index);
        if (!std::isnan(other.x) && !std::isnan(other.y)) {
            continue;
        }
        const std::size_t place = placeOf(index);
        if (place >= settled) {
            return false;
        }
        for (std::size_t rank = 0; rank < wanted; ++rank) {
            const std::size_t near = placeOf(nearest[rank].index);
            if (near >= settled || sharedDepth(place, near) + int(wanted) - 1 >= depthOf(place)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace saver
