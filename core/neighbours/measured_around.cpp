// The look around a creature that found its nearest at its last search: one pass over the
// cells near what it kept, which gives its visible count and, sorted, its nearest others.
#include "neighbours/nearest_others.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "creatures/distance.h"
#include "neighbours/search_limits.h"
#include "neighbours/square_keys.h"
#include "neighbours/visible_count.h"

namespace saver {

double NearestOthers::rememberedBound(const SpatialGrid& grid, std::size_t self) const {
    const Creature& creature = grid.creature(self);
    double bound = 0.0;
    bool finite = true;
    const std::uint32_t* last = &lastFound_[self * lastFoundWidth_];
    for (std::size_t rank = 0; rank < lastFoundWidth_; ++rank) {
        const Creature& other = grid.creature(last[rank]);
        const double square = squaredDistance(creature.x, creature.y, other.x, other.y);
        finite = finite && square < std::numeric_limits<double>::infinity();
        bound = std::max(bound, square);
    }
    return finite ? bound : std::numeric_limits<double>::infinity();
}

bool NearestOthers::lookAround(const SpatialGrid& grid, std::size_t self, double range,
                               std::int32_t& visible) {
    if (lastFoundWidth_ == 0 || lastFound_[self * lastFoundWidth_] == SpatialGrid::none) {
        return false;
    }
    const Creature& creature = grid.creature(self);
    const float x = creature.x;
    const float y = creature.y;
    // The others kept last are as many others no farther than `bound` now, so the nearest as
    // many are too (frame design, claim 7). The bound is finite only when the creature and all of
    // them are, so then the flock has as many finite others as a search keeps.
    const double bound = rememberedBound(grid, self);
    if (!(bound < std::numeric_limits<double>::infinity())) {
        return false;
    }
    // Every other no farther than the bound's root or the range lies in these cells, as in a
    // count of the range.
    const double reach =
        std::max(std::sqrt(bound), range) * (1.0 + roundingSlack) + grid.slack(x, y);
    const CellBlock block{grid.columnOf(x - reach), grid.rowOf(y - reach), grid.columnOf(x + reach),
                          grid.rowOf(y + reach)};
    if (std::int64_t(block.right - block.left + 1) * (block.bottom - block.top + 1) >
        mostCellsMeasured) {
        return false;
    }
    // The look keeps the others no farther than the bound, and those in sight, whose squares lie
    // below the range's `beyond`; those in sight are then counted among what it kept, most of it
    // for a creature that panics, which sees few, rather than among every other it measured.
    const SquaredBounds squares = squaredBounds(range);
    const double farthestKept = std::max(bound, squares.beyond);
    Candidate* measured = measured_.data();
    std::size_t count = 0;
    for (std::int32_t row = block.top; row <= block.bottom; ++row) {
        const bool roomLeft =
            grid.visitRow(row, block.left, block.right, [&](const SpatialGrid::Slot& other) {
                const double square = squaredDistance(x, y, other.x, other.y);
                measured[count] = {square, other.creature};
                count += other.creature != self && square <= farthestKept ? 1 : 0;
                return count < mostMeasured;
            });
        if (!roomLeft) {
            return false;
        }
    }
    // The keys findAmongMeasured sorts are made in the same pass, which costs little where the mood
    // does not panic, rather than in a loop of their own.
    std::int32_t seen = 0;
    for (std::size_t i = 0; i < count; ++i) {
        seen += inSight(measured[i].square, squares, range) ? 1 : 0;
        measuredKeys_[i] = keyOf(measured[i].square, i);
    }
    measuredCount_ = count;
    visible = seen;
    return true;
}

bool NearestOthers::findAmongMeasured(const SpatialGrid& grid, std::size_t self,
                                      std::size_t wanted) {
    // In the order of their squares, but where keys cannot tell two apart, which is that of the
    // queue's own distances wherever the neighbouring ones surely rise or their distances do.
    double* keys = measuredKeys_.data();
    // All of them are kept, or beyond what a network orders only the nearest, picked out
    // first, with the next after them: either way no other left out is nearer than the last
    // kept, where that next is surely farther.
    const std::size_t count = measuredCount_ <= mostKeptInOrder ? measuredCount_ : lastFoundWidth_;
    if (count < measuredCount_) {
        std::nth_element(keys, keys + count, keys + measuredCount_);
    }
    kept_.resize(count);
    std::uint32_t rising = sortAndKeep[count](keys, measured_.data(), kept_.data());
    if (count < measuredCount_ && !surelyFarther(keys[count - 1], keys[count])) {
        return find(grid, self, wanted);
    }
    // Where the keys do not tell, the distances do; should they fall, the keys' order is not the
    // queue's, and a search finds the nearest.
    const auto all = std::uint32_t((std::uint64_t(1) << count) - 1);
    for (std::uint32_t unsure = all & ~rising & ~std::uint32_t(1); unsure != 0;
         unsure &= unsure - 1) {
        const int rank = std::countr_zero(unsure);
        if (kept_[rank - 1].square == kept_[rank].square) {
            continue;  // a tie, as on one spot
        }
        const float previous = queuedDistance(kept_[rank - 1].square);
        const float next = queuedDistance(kept_[rank].square);
        if (next < previous) {
            return find(grid, self, wanted);
        }
        rising |= previous < next ? std::uint32_t(1) << rank : 0;
    }
    // Whether the distances rise at every rank from 1 to the last kept for the next look.
    const std::size_t compared = std::min(count, lastFoundWidth_);
    const auto needed = std::uint32_t((std::uint64_t(1) << compared) - 1) & ~std::uint32_t(1);
    const bool allDifferent = (rising & needed) == needed;
    return keepIfTheQueuesOrder(grid, self, wanted, count, allDifferent);
}

}  // namespace saver
