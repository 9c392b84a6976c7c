// The search of the cells ring by ring for a creature's nearest others, and when it may stand in
// for the queue.
#include "neighbours/nearest_others.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "creatures/bit_copy.h"
#include "creatures/centroid_sum.h"
#include "creatures/distance.h"
#include "neighbours/nearest_keepers.h"
#include "neighbours/search_limits.h"

namespace saver {

namespace {

// How many a search keeps: one more than wanted, so that a tie behind the last shows, or all.
std::size_t keptFor(std::size_t wanted, std::size_t others) {
    return wanted < others ? wanted + 1 : others;
}

// The bits of a float, which tell a coordinate from another even where they compare equal.
std::uint32_t floatBits(float value) {
    return bitCopy<std::uint32_t>(value);
}

// A distance below which no creature outside `block` can lie from (x, y): the nearest edge of
// the block that is not the grid's border, less the slack of the cell arithmetic and the
// rounding of a distance. Infinite when the block is the whole grid.
double unsearchedBound(const SpatialGrid& grid, const CellBlock& block, double x, double y) {
    double gap = std::numeric_limits<double>::infinity();
    if (block.left > 0) {
        gap = std::min(gap, x - grid.columnEdge(block.left));
    }
    if (block.right < grid.columns() - 1) {
        gap = std::min(gap, grid.columnEdge(block.right + 1) - x);
    }
    if (block.top > 0) {
        gap = std::min(gap, y - grid.rowEdge(block.top));
    }
    if (block.bottom < grid.rows() - 1) {
        gap = std::min(gap, grid.rowEdge(block.bottom + 1) - y);
    }
    if (std::isinf(gap)) {
        return gap;
    }
    return (gap - grid.slack(x, y)) * (1.0 - roundingSlack);
}

// Searches the cells ring by ring into `kept` until every other left out is provably farther
// than the last wanted one (frame design, claim 6); returns how many it kept.
template <class Kept>
std::size_t searchRings(const SpatialGrid& grid, std::size_t self, std::size_t wanted, Kept kept) {
    const Creature& creature = grid.creature(self);
    const std::int32_t column = grid.columnOf(creature.x);
    const std::int32_t row = grid.rowOf(creature.y);
    auto searchRow = [&](std::int32_t r, std::int32_t from, std::int32_t to) {
        return grid.visitRow(r, from, to, [&](const SpatialGrid::Slot& other) {
            if (other.creature != self) {
                kept.consider(squaredDistance(creature.x, creature.y, other.x, other.y),
                              other.creature);
            }
            return true;
        });
    };
    const CellBlock whole{0, 0, grid.columns() - 1, grid.rows() - 1};
    for (std::int32_t ring = 0;; ++ring) {
        visitRing(column, row, ring, whole, searchRow);
        const CellBlock searched{std::max(column - ring, 0), std::max(row - ring, 0),
                                 std::min(column + ring, whole.right),
                                 std::min(row + ring, whole.bottom)};
        if (searched.left == 0 && searched.top == 0 && searched.right == whole.right &&
            searched.bottom == whole.bottom) {
            break;
        }
        const double deciding = kept.deciding(wanted);
        if (!std::isinf(deciding) &&
            static_cast<float>(unsearchedBound(grid, searched, creature.x, creature.y)) >
                queuedDistance(deciding)) {
            break;
        }
    }
    return kept.finish();
}

}  // namespace

bool NearestOthers::allDifferent(std::size_t count) const {
    float previous = queuedDistance(kept_[0].square);
    for (std::size_t i = 1; i < count; ++i) {
        const float next = queuedDistance(kept_[i].square);
        if (!(previous < next)) {
            return false;
        }
        previous = next;
    }
    return true;
}

bool NearestOthers::onOneSpot(const SpatialGrid& grid, std::size_t first, std::size_t end) const {
    const Creature& spot = grid.creature(kept_[first].index);
    for (std::size_t i = first + 1; i < end; ++i) {
        const Creature& other = grid.creature(kept_[i].index);
        if (!(floatBits(spot.x) == floatBits(other.x) && floatBits(spot.y) == floatBits(other.y))) {
            return false;
        }
    }
    return true;
}

bool NearestOthers::everyOrderSumsAlike(const SpatialGrid& grid, const CentroidSum& before,
                                        std::size_t first, std::size_t end) const {
    std::array<const Creature*, mostTiesReordered> tied;
    const std::size_t count = end - first;
    for (std::size_t i = 0; i < count; ++i) {
        tied[i] = &grid.creature(kept_[first + i].index);
    }
    // Bits, not values, since a sum of -0 steers otherwise than one of +0.
    const auto sumBits = [&] {
        CentroidSum sum = before;
        for (std::size_t i = 0; i < count; ++i) {
            sum.add(*tied[i]);
        }
        return std::pair{floatBits(sum.sumX), floatBits(sum.sumY)};
    };
    // Others on one spot compare equal, so that each distinct order is summed once.
    const auto bySpot = [](const Creature* a, const Creature* b) {
        return std::pair{floatBits(a->x), floatBits(a->y)} <
               std::pair{floatBits(b->x), floatBits(b->y)};
    };
    std::sort(tied.begin(), tied.begin() + count, bySpot);
    const auto sorted = sumBits();
    while (std::next_permutation(tied.begin(), tied.begin() + count, bySpot)) {
        if (sumBits() != sorted) {
            return false;
        }
    }
    return true;
}

bool NearestOthers::tiesSumAsTheQueues(const SpatialGrid& grid, std::size_t wanted,
                                       std::size_t count) const {
    CentroidSum sum;
    for (std::size_t first = 0, end = 0; first < wanted; first = end) {
        const float distance = queuedDistance(kept_[first].square);
        for (end = first + 1; end < count && queuedDistance(kept_[end].square) == distance;) {
            ++end;
        }
        if (end - first > 1 && !onOneSpot(grid, first, end) &&
            (end > wanted || end - first > mostTiesReordered ||
             !everyOrderSumsAlike(grid, sum, first, end))) {
            return false;
        }
        for (std::size_t i = first; i < end && i < wanted; ++i) {
            sum.add(grid.creature(kept_[i].index));
        }
    }
    return true;
}

void NearestOthers::reserve(std::size_t count, std::size_t wanted) {
    makeRoom(count, wanted);
    WorkBudget all = WorkBudget::unlimited();
    prepareStep(all);
}

void NearestOthers::makeRoom(std::size_t count, std::size_t wanted) {
    const std::size_t width = count > 1 ? keptFor(wanted, count - 1) : 0;
    kept_.reserve(std::max(width, std::min(mostKeptInOrder, count)));
    blind_.makeRoom(count > 0 ? count - 1 : 0, std::min(wanted, count > 0 ? count - 1 : 0));
    measured_.resize(mostMeasured);
    measuredKeys_.resize(mostMeasured);
    const std::size_t keptWidth = width > mostKeptInOrder || wanted == 0 ? 0 : width;
    if (keptWidth != lastFoundWidth_ || count != lastFoundRows_) {
        lastFoundWidth_ = keptWidth;
        lastFoundRows_ = count;
        lastFound_.clear();
        reserveUntouched(lastFound_, count * keptWidth);
    }
}

bool NearestOthers::prepareStep(WorkBudget& budget) {
    return blind_.prepareStep(budget) &&
           growToward(lastFound_, lastFoundRows_ * lastFoundWidth_, SpatialGrid::none, budget);
}

std::size_t NearestOthers::searchFor(const SpatialGrid& grid, std::size_t self, std::size_t least,
                                     std::size_t capacity) {
    return capacity <= mostKeptInOrder
               ? searchRings(grid, self, least, SortedFew(kept_, capacity))
               : searchRings(grid, self, least, HeapOfMany(kept_, capacity));
}

std::size_t NearestOthers::countSurelyNearest(const SpatialGrid& grid, std::size_t self,
                                              std::size_t least, std::size_t& count) {
    // Every other as near as the least-th is among the kept when a kept one is farther, or when
    // the search kept every other it met; else the search goes on for twice as many.
    const std::size_t most = std::min(mostKeptInOrder, grid.finiteCount() - 1);
    const float farthest = queuedDistance(kept_[least - 1].square);
    bool allMet = false;
    for (std::size_t capacity = std::min(count, least + 1);
         !allMet && !(farthest < queuedDistance(kept_[count - 1].square)) && capacity < most;) {
        capacity = std::min(2 * capacity, most);
        count = searchFor(grid, self, least, capacity);
        allMet = count < capacity;
    }
    std::size_t asNear = least;
    while (asNear < count && !(farthest < queuedDistance(kept_[asNear].square))) {
        ++asNear;
    }
    return asNear < count || allMet ? asNear : 0;
}

bool NearestOthers::keepIfTheQueuesOrder(const SpatialGrid& grid, std::size_t self,
                                         std::size_t wanted, std::size_t count, bool allDifferent) {
    // An entry at NaN may hide some of the nearest in the queue's heap, which only the queue
    // itself tells (frame design, claim 4).
    if (!grid.allFinite()) {
        return false;
    }
    if (allDifferent) {
        remember(self, count, wanted);
        return true;
    }
    if (count <= wanted) {
        return false;
    }
    // The queue gives out the wanted from among every other as near as the last of them, so all
    // of those must be known; where ties could change the sum, the queue decides their order
    // (claims 3 and 4).
    const std::size_t followed = countSurelyNearest(grid, self, wanted, count);
    if (followed == 0 || !tiesSumAsTheQueues(grid, wanted, followed)) {
        return false;
    }
    remember(self, count, followed);
    return true;
}

void NearestOthers::remember(std::size_t self, std::size_t count, std::size_t farther) {
    if (lastFoundWidth_ != 0 && count >= lastFoundWidth_) {
        std::uint32_t* last = &lastFound_[self * lastFoundWidth_];
        for (std::size_t rank = 0; rank + 1 < lastFoundWidth_; ++rank) {
            last[rank] = kept_[rank].index;
        }
        last[lastFoundWidth_ - 1] =
            kept_[std::clamp(farther, lastFoundWidth_ - 1, count - 1)].index;
    }
}

bool NearestOthers::find(const SpatialGrid& grid, std::size_t self, std::size_t wanted) {
    const Creature& creature = grid.creature(self);
    if (std::isnan(creature.x) || std::isnan(creature.y)) {
        kept_.resize(wanted);
        for (std::size_t rank = 0; rank < wanted; ++rank) {
            const std::size_t place = blind_.place(rank);
            kept_[rank] = {std::numeric_limits<double>::quiet_NaN(),
                           std::uint32_t(place < self ? place : place + 1)};
        }
        return true;
    }
    if (!grid.allFinite()) {
        return false;
    }
    const std::size_t others = grid.size() - 1;
    if (wanted == 0) {
        return true;
    }
    const std::size_t count = searchFor(grid, self, wanted, keptFor(wanted, others));
    return keepIfTheQueuesOrder(grid, self, wanted, count, allDifferent(count));
}

void NearestOthers::forget(std::size_t self) {
    if (lastFoundWidth_ != 0) {
        lastFound_[self * lastFoundWidth_] = SpatialGrid::none;
    }
}

}  // namespace saver
