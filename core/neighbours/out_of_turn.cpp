#include "neighbours/out_of_turn.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "creatures/distance.h"
#include "neighbours/heap_places.h"

namespace saver {

namespace {

// Whether the subtree of place `top`, itself included, holds any of the places `from` to `to`.
bool subtreeMeets(std::size_t top, std::size_t from, std::size_t to) {
    for (std::size_t depth = std::max(depthOf(from), depthOf(top)); depth <= depthOf(to); ++depth) {
        const std::size_t levels = depth - depthOf(top);
        const std::size_t first = ((top + 1) << levels) - 1;
        const std::size_t last = ((top + 2) << levels) - 2;
        if (std::max(first, from) <= std::min(last, to)) {
            return true;
        }
    }
    return false;
}

// The most entries at NaN the front of a queue is told around.
constexpr std::size_t mostAtNaN = 8;

// An entry at NaN: where it is pushed, the highest place it can rise to in the pops that
// matter, and whether one of the nearest starts below there.
struct AtNaN {
    std::size_t place;
    std::size_t reach;
    bool nearestBelow;
};

}  // namespace

QueueFront frontOfQueue(const SpatialGrid& grid, std::size_t self, Candidate* nearest,
                        std::size_t count, std::size_t wanted) {
    // Every other is pushed in flock order, the creature itself left out.
    auto placeOf = [self](std::size_t index) { return index > self ? index - 1 : index; };
    const std::size_t entries = grid.size() - 1;
    AtNaN atNaN[mostAtNaN];
    std::size_t nans = 0;
    for (const std::uint32_t index : grid.outsideCells()) {
        // An infinite distance comes after every finite one, as the queue gives it.
        const Creature& other = grid.creature(index);
        if (std::isnan(other.x) || std::isnan(other.y)) {
            if (nans == mostAtNaN) {
                return QueueFront::inDoubt;
            }
            atNaN[nans++].place = placeOf(index);
        }
    }
    const std::size_t settled = entries - wanted - 1;  // places the pops that matter never take
    for (AtNaN& n : std::span(atNaN, nans)) {
        if (subtreeMeets(n.place, settled, entries - 1)) {
            return QueueFront::inDoubt;
        }
        n.reach = n.place;
        for (std::size_t pops = 1; pops < wanted && n.reach % 2 == 0 && n.reach > 0; ++pops) {
            n.reach = parentOf(n.reach);
        }
        n.nearestBelow = false;
    }
    auto hidden = [&](std::size_t place) {
        return std::any_of(atNaN, atNaN + nans,
                           [place](const AtNaN& n) { return isBelow(place, n.place); });
    };
    // Whether an entry at NaN may come to hide one of the nearest that starts at `place`, after
    // those nearer: the second to start below where it can rise to.
    auto mayBeHidden = [&](std::size_t place) {
        for (AtNaN& n : std::span(atNaN, nans)) {
            if (place == n.reach || isBelow(place, n.reach)) {
                if (n.nearestBelow) {
                    return true;
                }
                n.nearestBelow = true;
            }
        }
        return false;
    };
    // The wanted nearest not hidden, and the next if among the given, must all lie at different
    // distances, away from the last entries and from where an entry at NaN can rise.
    std::size_t inSight = 0;
    std::size_t end = 0;  // how far the nearest are looked through
    bool anyHidden = false;
    float previous = 0.0f;
    for (; end < count && inSight <= wanted; ++end) {
        const std::size_t place = placeOf(nearest[end].index);
        if (nans > 0 && hidden(place)) {
            anyHidden = true;
            continue;
        }
        const float distance = queuedDistance(nearest[end].square);
        if (inSight > 0 && !(previous < distance)) {
            return QueueFront::inDoubt;
        }
        if (inSight < wanted && nans > 0 && (place >= settled || mayBeHidden(place))) {
            return QueueFront::inDoubt;
        }
        previous = distance;
        ++inSight;
    }
    if (inSight < wanted) {
        return QueueFront::tooFewInSight;
    }
    // Those in sight first, each kind in its order.
    for (std::size_t i = 0, ahead = 0; anyHidden && i < end; ++i) {
        if (!hidden(placeOf(nearest[i].index))) {
            std::rotate(nearest + ahead, nearest + i, nearest + i + 1);
            ++ahead;
        }
    }
    return QueueFront::nearestInTurn;
}

}  // namespace saver
