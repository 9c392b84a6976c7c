// The visible counts that give the creatures' moods, from the cells around each.
#include "neighbours/visible_count.h"

#include <algorithm>
#include <cmath>

#include "config/parameter_set.h"
#include "creatures/distance.h"
#include "neighbours/search_limits.h"

namespace saver {

namespace {

// The smallest count whose mood is `mood`, among counts that can give it.
std::int64_t firstCountOf(Mood mood) {
    const ParameterSet& p = currentParameters;
    if (mood == Mood::Crowd) {
        return std::max(std::int64_t(p.panicNumber) + 1, std::int64_t(p.crowdNumber));
    }
    return mood == Mood::Ok ? std::int64_t(p.panicNumber) + 1 : 0;
}

// The count at which counting a creature of a grid of `size` stops: the first count of the mood
// that all the others would give.
std::int64_t countLimit(std::size_t size) {
    return firstCountOf(chooseMood(static_cast<std::int32_t>(size - 1)));
}

// How many others creature `self`, finite and with a positive range, sees, counting no further
// than `limit`; the first of them seen go to `seen`, when given, which has room for `limit`.
std::int32_t countVisible(const SpatialGrid& grid, std::size_t self, std::int32_t limit,
                          std::uint32_t* seen) {
    const double range = double(currentParameters.visibilityRange);
    const Creature& creature = grid.creature(self);
    const double x = creature.x;
    const double y = creature.y;
    const SquaredBounds squares = squaredBounds(range);
    const std::int32_t column = grid.columnOf(x);
    const std::int32_t row = grid.rowOf(y);
    std::int32_t visible = 0;
    auto countRow = [&](std::int32_t r, std::int32_t from, std::int32_t to) {
        return grid.visitRow(r, from, to, [&](const SpatialGrid::Slot& other) {
            const double square = squaredDistance(creature.x, creature.y, other.x, other.y);
            // Stored whether seen or not, and kept only where seen: it is below the limit yet.
            if (seen != nullptr) {
                seen[visible] = other.creature;
            }
            visible += other.creature != self && inSight(square, squares, range) ? 1 : 0;
            return visible < limit;
        });
    };
    // The creature's own cell first, where a crowd mostly reaches the limit at once.
    if (!countRow(row, column, column)) {
        return visible;
    }
    // Every other nearer than the range lies in these cells: a distance is never below the gap
    // along either axis by more than its rounding, which the reach covers. The own cell lies
    // among them, as the cell of a coordinate never decreases with it.
    const double around = range * (1.0 + roundingSlack) + grid.slack(x, y);
    const CellBlock block{grid.columnOf(x - around), grid.rowOf(y - around),
                          grid.columnOf(x + around), grid.rowOf(y + around)};
    const std::int32_t rings = std::max(std::max(column - block.left, block.right - column),
                                        std::max(row - block.top, block.bottom - row));
    for (std::int32_t ring = 1; ring <= rings; ++ring) {
        if (!visitRing(column, row, ring, block, countRow)) {
            break;
        }
    }
    return visible;
}

}  // namespace

bool moodUnmeasured(const SpatialGrid& grid, std::size_t self, Mood& mood) {
    const Mood seeingAll = chooseMood(static_cast<std::int32_t>(grid.size() - 1));
    if (chooseMood(0) == seeingAll) {
        mood = seeingAll;
        return true;
    }
    const double range = double(currentParameters.visibilityRange);
    const Creature& creature = grid.creature(self);
    // No distance is below a range that is not positive, and none from or to a coordinate that
    // is not finite is below a finite one.
    if (!(range > 0.0) || !std::isfinite(creature.x) || !std::isfinite(creature.y)) {
        mood = chooseMood(0);
        return true;
    }
    const SquaredBounds squares = squaredBounds(range);
    const double reach = grid.farthestSquare(creature.x, creature.y);
    if (inSight(reach, squares, range)) {
        // The range reaches past every finite other, and no other that is not finite is seen.
        mood = chooseMood(static_cast<std::int32_t>(grid.finiteCount() - 1));
        return true;
    }
    return false;
}

void VisibleCounter::makeRoom(std::size_t count) {
    const std::int64_t limit = count > 1 ? countLimit(count) : 0;
    const std::size_t width = limit > 0 && limit <= mostSeenKept ? std::size_t(limit) : 0;
    if (width != width_ || count != rows_) {
        width_ = width;
        rows_ = count;
        seen_.clear();
        reserveUntouched(seen_, count * width);
    }
}

bool VisibleCounter::prepareStep(WorkBudget& budget) {
    return growToward(seen_, rows_ * width_, SpatialGrid::none, budget);
}

bool VisibleCounter::seenStillInSight(const SpatialGrid& grid, std::size_t self) const {
    const std::uint32_t* seen = &seen_[self * width_];
    if (seen[0] == SpatialGrid::none) {
        return false;
    }
    const double range = double(currentParameters.visibilityRange);
    const SquaredBounds squares = squaredBounds(range);
    const Creature& creature = grid.creature(self);
    for (std::size_t i = 0; i < width_; ++i) {
        const Creature& other = grid.creature(seen[i]);
        if (!inSight(squaredDistance(creature.x, creature.y, other.x, other.y), squares, range)) {
            return false;
        }
    }
    return true;
}

Mood VisibleCounter::countedMood(const SpatialGrid& grid, std::size_t self) {
    const auto limit = static_cast<std::int32_t>(countLimit(grid.size()));
    if (std::size_t(limit) != width_ || width_ == 0) {
        return chooseMood(countVisible(grid, self, limit, nullptr));
    }
    // As many distinct others in sight as the limit: the count reaches it.
    if (seenStillInSight(grid, self)) {
        return chooseMood(limit);
    }
    std::uint32_t* seen = &seen_[self * width_];
    const std::int32_t visible = countVisible(grid, self, limit, seen);
    if (visible < limit) {
        seen[0] = SpatialGrid::none;
    }
    return chooseMood(visible);
}

}  // namespace saver
