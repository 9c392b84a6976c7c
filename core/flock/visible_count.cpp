#include "flock/visible_count.h"

#include <algorithm>
#include <cmath>

#include "config/parameter_set.h"
#include "flock/perception.h"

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

// How many others creature `self`, finite and with a positive range, sees, counting no further
// than `limit`.
std::int32_t countVisible(const SpatialGrid& grid, std::size_t self, std::int32_t limit) {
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
            if (other.creature != self && inSight(square, squares, range)) {
                return ++visible < limit;
            }
            return true;
        });
    };
    // The creature's own cell first, where a crowd mostly reaches the limit at once.
    if (!countRow(row, column, column)) {
        return visible;
    }
    // Every other nearer than the range lies in these cells: a distance is never below the gap
    // along either axis by more than its rounding, which the reach covers. The own cell lies
    // among them, as the cell of a coordinate never decreases with it.
    const double around = range * (1.0 + 1e-9) + grid.slack(x, y);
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

std::optional<Mood> moodUnmeasured(const SpatialGrid& grid, std::size_t self) {
    const Mood seeingAll = chooseMood(static_cast<std::int32_t>(grid.size() - 1));
    if (chooseMood(0) == seeingAll) {
        return seeingAll;
    }
    const double range = double(currentParameters.visibilityRange);
    const Creature& creature = grid.creature(self);
    // No distance is below a range that is not positive, and none from or to a coordinate that
    // is not finite is below a finite one.
    if (!(range > 0.0) || !std::isfinite(creature.x) || !std::isfinite(creature.y)) {
        return chooseMood(0);
    }
    const SquaredBounds squares = squaredBounds(range);
    const double reach = grid.farthestSquare(creature.x, creature.y);
    if (reach < squares.sure || (reach < squares.beyond && std::sqrt(reach) < range)) {
        // The range reaches past every finite other, and no other that is not finite is seen.
        return chooseMood(static_cast<std::int32_t>(grid.finiteCount() - 1));
    }
    return std::nullopt;
}

Mood countedMood(const SpatialGrid& grid, std::size_t self) {
    const Mood seeingAll = chooseMood(static_cast<std::int32_t>(grid.size() - 1));
    const std::int64_t limit = firstCountOf(seeingAll);
    return chooseMood(countVisible(grid, self, static_cast<std::int32_t>(limit)));
}

}  // namespace saver
