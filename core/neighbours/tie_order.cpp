#include "neighbours/tie_order.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "creatures/distance.h"
#include "neighbours/heap_places.h"
#include "neighbours/search_limits.h"

namespace saver {

namespace {

constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

// As many entries as the heap is followed for: the nearest, and a few at NaN.
constexpr std::size_t mostEntries = mostOrdered + 8;

// The places of the queue's heap that hold one of the nearest or an entry at NaN, each with
// which; every other place holds a farther entry.
class NearestPlaces {
  public:
    NearestPlaces() = default;
    // Copies only the places held.
    NearestPlaces(const NearestPlaces& other) : count_(other.count_) {
        std::copy(other.places_, other.places_ + count_, places_);
    }
    NearestPlaces& operator=(const NearestPlaces& other) {
        count_ = other.count_;
        std::copy(other.places_, other.places_ + count_, places_);
        return *this;
    }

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
    // Hands `visit` the place of every entry that a pop's hole at place `above`, with farther
    // entries below it and the heap ending before place `end`, could reach and take on its way
    // down through farther ones: the topmost entries below it that are one of the nearest, a
    // right child, or a left child with no sibling before the end. An entry at NaN that is a left
    // child beside a sibling is never taken, and what lies below it is never reached.
    template <class Visit>
    bool forEachReachable(std::size_t above, std::size_t end, const float* distance,
                          Visit visit) const {
        for (std::size_t i = 0; i < count_; ++i) {
            const std::size_t place = places_[i].place;
            if (isBelow(place, above) &&
                (place % 2 == 0 || place + 1 >= end || !std::isnan(distance[places_[i].entry])) &&
                !anyBetween(above, place) && !visit(place)) {
                return false;
            }
        }
        return true;
    }
    // Whether both hold the same entries at the same places.
    bool operator==(const NearestPlaces& other) const {
        if (count_ != other.count_) {
            return false;
        }
        for (std::size_t i = 0; i < count_; ++i) {
            if (other.at(places_[i].place) != places_[i].entry) {
                return false;
            }
        }
        return true;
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
        if (isBelow(pushed, place) && stepOf(place) <= stops &&
            !(distance[entry] < distance[other])) {
            stops = stepOf(place) - 1;
        }
    });
    heap.forEachPlace([&](std::size_t& place) {
        if (isBelow(pushed, place) && stepOf(place) <= stops) {
            place = placeAt(stepOf(place) - 1);
        }
    });
    heap.add(placeAt(stops), entry);
}

float distanceAt(const NearestPlaces& heap, const float* distance, std::size_t place) {
    const std::size_t entry = heap.at(place);
    return entry == none ? std::numeric_limits<float>::infinity() : distance[entry];
}

// Lets `entry` rise from the hole at place `hole` as a push or a pop's last step does.
void riseFrom(NearestPlaces& heap, const float* distance, std::size_t hole, std::size_t entry) {
    while (hole > 0 && distance[entry] < distanceAt(heap, distance, parentOf(hole))) {
        heap.move(parentOf(hole), hole);
        hole = parentOf(hole);
    }
    heap.add(hole, entry);
}

// The heaps the pops so far may have left, as many as the ways down they may have taken lead to.
class PossibleHeaps {
  public:
    // Where the ways lead to more heaps than these, the order is left to the queue.
    static constexpr std::size_t most = 8;

    // A new heap like `heap`, or null when there would be more than it holds.
    NearestPlaces* add(const NearestPlaces& heap) {
        if (count_ == most) {
            return nullptr;
        }
        heaps_[count_] = heap;
        return &heaps_[count_++];
    }
    // Leaves one of each heap held more than once.
    void dropRepeats() {
        for (std::size_t i = 0; i < count_; ++i) {
            count_ = std::size_t(std::remove(heaps_ + i + 1, heaps_ + count_, heaps_[i]) - heaps_);
        }
    }
    std::size_t size() const { return count_; }
    NearestPlaces& operator[](std::size_t i) { return heaps_[i]; }
    const NearestPlaces* begin() const { return heaps_; }
    const NearestPlaces* end() const { return heaps_ + count_; }

  private:
    NearestPlaces heaps_[most];
    std::size_t count_ = 0;
};

// A pop under way.
struct Pop {
    const float* distance;  // of each entry
    std::size_t count;      // entries 0 to count - 1 are the nearest,
    std::size_t entries;    // and the others up to here at NaN
    std::size_t last;       // the heap's end, whose entry the pop moves
    std::size_t moved;      // that entry, or none for a farther one
};

// Lets the pop's hole at place `hole` of `heap` take the nearer child down to a leaf, from which
// the entry from the end then rises. Where the hole reaches two farther entries, which of them
// is the nearer is not known, so neither is the way down. It moves none of the nearest in sight,
// which have only the nearest above them. But it may take up an entry at NaN, which then hides
// its sibling's subtree, and go on into its own and move what that one hid; or take up one of
// the nearest hidden below an entry at NaN. So the way may go through farther entries alone to
// a leaf, or to the parent of any entry it can take and on from there: each way of the latter
// goes on in a heap of its own added to `heaps`. Returns false when a heap it may leave cannot
// be told, or there would be more than `heaps` holds.
bool goDown(NearestPlaces& heap, std::size_t hole, const Pop& pop, PossibleHeaps& heaps) {
    const float* distance = pop.distance;
    for (;;) {
        const std::size_t left = 2 * hole + 1;
        const std::size_t right = 2 * hole + 2;
        if (left >= pop.last) {
            break;
        }
        const float leftDistance = distanceAt(heap, distance, left);
        const float rightDistance = right < pop.last ? distanceAt(heap, distance, right)
                                                     : std::numeric_limits<float>::infinity();
        if (std::isinf(leftDistance) && std::isinf(rightDistance)) {
            // Without entries at NaN, every nearest one has only nearest ones above it, so that
            // the way can reach none of them.
            if (pop.count < pop.entries &&
                !heap.forEachReachable(hole, pop.last, distance, [&](std::size_t place) {
                    NearestPlaces* other = heaps.add(heap);
                    return other != nullptr && goDown(*other, parentOf(place), pop, heaps);
                })) {
                return false;
            }
            // Through farther entries alone to a leaf that is not known: a nearest one from the
            // end rises past them up to here, one at NaN would stay where it is not known.
            if (pop.moved < pop.count) {
                riseFrom(heap, distance, hole, pop.moved);
            }
            return pop.moved < pop.count || pop.moved == none;
        }
        const std::size_t child =
            right < pop.last && !(leftDistance < rightDistance) ? right : left;
        heap.move(child, hole);
        hole = child;
    }
    // The hole holds nothing now; a farther entry from the end fills it as it is.
    if (pop.moved < pop.count) {
        riseFrom(heap, distance, hole, pop.moved);
    } else if (pop.moved != none) {
        heap.add(hole, pop.moved);
    }
    return true;
}

}  // namespace

bool orderAsTheQueue(const SpatialGrid& grid, std::size_t self, Candidate* nearest,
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
    NearestPlaces pushed;
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t e = byPush[i];
        if (e < count) {
            pushAt(pushed, distance, pushedAt(indexOf[e]), e);
        } else {
            pushed.add(pushedAt(indexOf[e]), e);  // no comparison lets an entry at NaN rise
        }
    }

    // Every heap the pops so far may have left; they must all give the same entry next.
    PossibleHeaps possible;
    possible.add(pushed);
    Candidate inQueueOrder[mostOrdered];
    bool given[mostOrdered] = {};
    std::size_t size = grid.size() - 1;
    for (std::size_t rank = 0; rank < taken; ++rank) {
        const std::size_t top = possible.begin()->at(0);
        if (top == none || top >= count ||
            std::any_of(possible.begin(), possible.end(),
                        [top](const NearestPlaces& heap) { return heap.at(0) != top; })) {
            return false;  // a farther one or one at NaN would come out first, or it is not known
        }
        inQueueOrder[rank] = nearest[top];
        given[top] = true;
        // The heaps a way down adds are popped already.
        const std::size_t before = possible.size();
        for (std::size_t i = 0; i < before; ++i) {
            NearestPlaces& heap = possible[i];
            const Pop pop{distance, count, entries, size - 1, heap.at(size - 1)};
            heap.erase(pop.last);
            heap.erase(0);
            if (!goDown(heap, 0, pop, possible)) {
                return false;
            }
        }
        possible.dropRepeats();
        --size;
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
