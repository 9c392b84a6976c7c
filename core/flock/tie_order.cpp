#include "flock/tie_order.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "flock/heap_places.h"
#include "flock/perception.h"

namespace saver {

namespace {

constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

// As many entries as the heap is followed for: the nearest, and a few at NaN.
constexpr std::size_t mostEntries = NearestOthers::mostOrdered + 8;

// The places of the queue's heap that hold one of the nearest or an entry at NaN, each with
// which; every other place holds a farther entry.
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
    // Whether a pop's hole at place `above`, with farther entries below it and the heap ending
    // before place `end`, could move an entry on its way down, whichever way the farther ones
    // lead it. The hole reaches the topmost entries below it, if at all, through farther ones.
    // It takes such an entry if it is one of the nearest, a right child, or a left child with
    // no sibling before the end; an entry at NaN that is a left child beside a sibling is never
    // taken, and what lies below it is never reached.
    bool couldMoveBelow(std::size_t above, std::size_t end, const float* distance) const {
        for (std::size_t i = 0; i < count_; ++i) {
            const std::size_t place = places_[i].place;
            if (isBelow(place, above) &&
                (place % 2 == 0 || place + 1 >= end || !std::isnan(distance[places_[i].entry])) &&
                !anyBetween(above, place)) {
                return true;
            }
        }
        return false;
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
    // Moves what place `from` holds to place `to`, which holds nothing, as a step of the heap
    // does; `from` is then the hole and holds nothing.
    void move(std::size_t from, std::size_t to) {
        for (std::size_t i = 0; i < count_; ++i) {
            if (places_[i].place == from) {
                places_[i].place = to;
                return;
            }
        }
    }

  private:
    // Whether an entry lies below `above` and above `place`.
    bool anyBetween(std::size_t above, std::size_t place) const {
        for (std::size_t i = 0; i < count_; ++i) {
            if (isBelow(places_[i].place, above) && isBelow(place, places_[i].place)) {
                return true;
            }
        }
        return false;
    }

    struct Placed {
        std::size_t place, entry;
    };
    Placed places_[mostEntries];
    std::size_t count_ = 0;
};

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
    // Entries 0 to count - 1 are the nearest, the others are at NaN.
    float distance[mostEntries];
    std::uint32_t indexOf[mostEntries];
    std::size_t entries = count;
    for (std::size_t e = 0; e < count; ++e) {
        distance[e] = queuedDistance(nearest[e].square);
        indexOf[e] = nearest[e].index;
    }
    for (const std::uint32_t index : grid.outsideCells()) {
        const Creature& other = grid.creature(index);
        if (std::isnan(other.x) || std::isnan(other.y)) {
            if (entries == mostEntries) {
                return false;
            }
            distance[entries] = std::numeric_limits<float>::quiet_NaN();
            indexOf[entries++] = index;
        }
    }
    // Every other is pushed in flock order, the creature itself left out.
    auto pushedAt = [self](std::size_t index) { return index > self ? index - 1 : index; };
    std::size_t byPush[mostEntries];
    for (std::size_t e = 0; e < entries; ++e) {
        byPush[e] = e;
    }
    std::sort(byPush, byPush + entries,
              [&](std::size_t a, std::size_t b) { return indexOf[a] < indexOf[b]; });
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
        heap.add(hole, entry);
    };
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t e = byPush[i];
        if (e < count) {
            pushAt(heap, distance, pushedAt(indexOf[e]), e);
        } else {
            heap.add(pushedAt(indexOf[e]), e);  // no comparison lets an entry at NaN rise
        }
    }

    NearestOthers::Candidate inQueueOrder[NearestOthers::mostOrdered];
    bool given[NearestOthers::mostOrdered] = {};
    std::size_t size = grid.size() - 1;
    for (std::size_t rank = 0; rank < taken; ++rank) {
        const std::size_t top = heap.at(0);
        if (top == none || top >= count) {
            return false;  // a farther one or one at NaN would come out first
        }
        inQueueOrder[rank] = nearest[top];
        given[top] = true;
        const std::size_t last = size - 1;
        const std::size_t moved = heap.at(last);
        heap.erase(last);
        heap.erase(0);
        // The hole takes the nearer child down to a leaf, or to where only farther entries it
        // cannot tell apart lie below it; the former last entry then rises from the leaf.
        std::size_t hole = 0;
        bool atLeaf = true;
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
                // Which of two farther entries is the nearer is not known, so neither is the
                // way down. It moves none of the nearest in sight, which have only the nearest
                // above them. But an entry at NaN it takes up then hides its sibling's subtree,
                // and the way goes on into its own and may move what it hid, so that later pops
                // meet them elsewhere; and a nearest one moved from the end rises from its leaf
                // up here unless the way takes an entry at NaN up above it. So the way must take
                // none of the entries it can reach.
                if (heap.couldMoveBelow(hole, last, distance)) {
                    return false;
                }
                atLeaf = false;
                break;
            }
            const std::size_t child =
                right < last && !(leftDistance < rightDistance) ? right : left;
            heap.move(child, hole);
            hole = child;
        }
        // The hole holds nothing now; a farther entry from the end fills it as it is.
        if (moved < count) {
            riseFrom(hole, moved);  // past the farther entries between the leaf and the hole
        } else if (moved != none) {
            if (!atLeaf) {
                return false;  // an entry at NaN stays at the leaf, which is not known
            }
            heap.add(hole, moved);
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
