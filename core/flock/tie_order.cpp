#include "flock/tie_order.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace saver {

namespace {

constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

std::size_t parentOf(std::size_t place) {
    return (place - 1) / 2;
}

// The places of the queue's heap that hold one of the nearest, each with which; every other
// place holds a farther entry.
class NearestPlaces {
  public:
    std::size_t at(std::size_t place) const {
        for (std::size_t i = 0; i < count_; ++i) {
            if (places_[i].place == place) {
                return places_[i].entry;
            }
        }
        return none;
    }
    void put(std::size_t place, std::size_t entry) {
        erase(place);
        if (entry != none) {
            add(place, entry);
        }
    }
    void erase(std::size_t place) {
        for (std::size_t i = 0; i < count_; ++i) {
            if (places_[i].place == place) {
                places_[i] = places_[--count_];
                return;
            }
        }
    }
    template <class Visit>
    void forEach(Visit visit) const {
        for (std::size_t i = 0; i < count_; ++i) {
            visit(places_[i].place, places_[i].entry);
        }
    }
    // Lets `visit` move each entry to another place.
    template <class Visit>
    void forEachPlace(Visit visit) {
        for (std::size_t i = 0; i < count_; ++i) {
            visit(places_[i].place);
        }
    }
    // Puts `entry` at a place that holds none of the nearest.
    void add(std::size_t place, std::size_t entry) { places_[count_++] = {place, entry}; }
    // Copies what place `from` holds to place `to`, as a step of the heap does; `from` is then
    // the hole, which a later step fills.
    void move(std::size_t from, std::size_t to) { put(to, at(from)); }

  private:
    struct Placed {
        std::size_t place, entry;
    };
    Placed places_[NearestOthers::mostOrdered];
    std::size_t count_ = 0;
};

std::size_t depthOf(std::size_t place) {
    return std::size_t(std::bit_width(place + 1)) - 1;
}

// Pushes `entry` at place `pushed`, the next free one, and lets it rise as the queue's push
// does. It passes every farther entry above it, so only the nearest on its way up decide where
// it stops; those it passes each come down a step of the way.
void pushAt(NearestPlaces& heap, const float* distance, std::size_t pushed, std::size_t entry) {
    // The way up is pushed, its parent and so on: step j is ((pushed + 1) >> j) - 1.
    auto stepOf = [pushed](std::size_t place) { return depthOf(pushed) - depthOf(place); };
    auto placeAt = [pushed](std::size_t step) { return ((pushed + 1) >> step) - 1; };
    std::size_t stops = depthOf(pushed);  // the step it stops at: the root unless a nearer holds
    heap.forEach([&](std::size_t place, std::size_t other) {
        if (place < pushed && placeAt(stepOf(place)) == place && stepOf(place) <= stops &&
            !(distance[entry] < distance[other])) {
            stops = stepOf(place) - 1;
        }
    });
    heap.forEachPlace([&](std::size_t& place) {
        if (place < pushed && placeAt(stepOf(place)) == place && stepOf(place) <= stops) {
            place = placeAt(stepOf(place) - 1);
        }
    });
    heap.add(placeAt(stops), entry);
}

}  // namespace

bool orderAsTheQueue(const SpatialGrid& grid, std::size_t self, NearestOthers::Candidate* nearest,
                     std::size_t count, std::size_t taken) {
    for (const std::uint32_t index : grid.outsideCells()) {
        const Creature& other = grid.creature(index);
        if (std::isnan(other.x) || std::isnan(other.y)) {
            return false;
        }
    }
    // Every other is pushed in flock order, the creature itself left out.
    auto pushedAt = [self](std::size_t index) { return index > self ? index - 1 : index; };
    float distance[NearestOthers::mostOrdered];
    std::size_t byPush[NearestOthers::mostOrdered];
    for (std::size_t e = 0; e < count; ++e) {
        distance[e] = static_cast<float>(std::sqrt(nearest[e].square));
        byPush[e] = e;
    }
    std::sort(byPush, byPush + count,
              [&](std::size_t a, std::size_t b) { return nearest[a].index < nearest[b].index; });
    NearestPlaces heap;
    auto distanceAt = [&](std::size_t place) {
        const std::size_t entry = heap.at(place);
        return entry == none ? std::numeric_limits<float>::infinity() : distance[entry];
    };
    auto riseFrom = [&](std::size_t hole, std::size_t entry) {
        while (hole > 0 && distance[entry] < distanceAt(parentOf(hole))) {
            heap.move(parentOf(hole), hole);
            hole = parentOf(hole);
        }
        heap.put(hole, entry);
    };
    for (std::size_t i = 0; i < count; ++i) {
        pushAt(heap, distance, pushedAt(nearest[byPush[i]].index), byPush[i]);
    }

    NearestOthers::Candidate inQueueOrder[NearestOthers::mostOrdered];
    bool given[NearestOthers::mostOrdered] = {};
    std::size_t size = grid.size() - 1;
    for (std::size_t rank = 0; rank < taken; ++rank) {
        const std::size_t top = heap.at(0);
        if (top == none) {
            return false;  // not the nearest after all
        }
        inQueueOrder[rank] = nearest[top];
        given[top] = true;
        const std::size_t last = size - 1;
        const std::size_t moved = heap.at(last);
        heap.erase(last);
        heap.erase(0);
        // The hole takes the nearer child down to where only farther entries lie below it.
        std::size_t hole = 0;
        for (;;) {
            const std::size_t left = 2 * hole + 1;
            const std::size_t right = 2 * hole + 2;
            if (left >= last) {
                break;
            }
            const float leftDistance = distanceAt(left);
            const float rightDistance =
                right < last ? distanceAt(right) : std::numeric_limits<float>::infinity();
            if (std::isinf(leftDistance) && std::isinf(rightDistance)) {
                break;
            }
            const std::size_t child =
                right < last && !(leftDistance < rightDistance) ? right : left;
            heap.move(child, hole);
            hole = child;
        }
        if (moved != none) {
            riseFrom(hole, moved);
        } else {
            heap.erase(hole);
        }
        size = last;
    }
    // The rest after them, so that the nearest stay the same others.
    std::size_t rest = taken;
    for (std::size_t e = 0; e < count; ++e) {
        if (!given[e]) {
            inQueueOrder[rest++] = nearest[e];
        }
    }
    std::copy(inQueueOrder, inQueueOrder + count, nearest);
    return true;
}

}  // namespace saver
