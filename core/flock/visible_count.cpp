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

}  // namespace

Mood perceiveMood(const SpatialGrid& grid, std::size_t self) {
    const auto others = static_cast<std::int32_t>(grid.size() - 1);
    const Mood seeingAll = chooseMood(others);
    if (chooseMood(0) == seeingAll) {
        return seeingAll;
    }
    const std::int64_t limit = firstCountOf(seeingAll);
    return chooseMood(countVisible(grid, self, static_cast<std::int32_t>(limit)));
}

std::int32_t countVisible(const SpatialGrid& grid, std::size_t self, std::int32_t limit) {
    const double range = double(currentParameters.visibilityRange);
    const Creature& creature = grid.creature(self);
    const double x = creature.x;
    const double y = creature.y;
    // No distance is below a range that is not positive, and none from or to a coordinate that
    // is not finite is below a finite one.
    if (limit <= 0 || !(range > 0.0) || !std::isfinite(x) || !std::isfinite(y)) {
        return 0;
    }
    if (std::isinf(range)) {
        // Between finite coordinates every distance is finite, so every finite other is seen.
        const auto seen = static_cast<std::int32_t>(grid.finiteCount() - 1);
        return seen < limit ? seen : limit;
    }
    const std::int32_t column = grid.columnOf(x);
    const std::int32_t row = grid.rowOf(y);
    const SquaredBounds squares = squaredBounds(range);
    std::int32_t visible = 0;
    // Only a square near the range's own needs its root to tell.
    auto countCell = [&](std::int32_t c, std::int32_t r) {
        for (std::uint32_t s = grid.firstSlot(c, r); s != SpatialGrid::none;) {
            const SpatialGrid::Slot& other = grid.slot(s);
            s = other.next;
            const double square = squaredDistance(creature.x, creature.y, other.x, other.y);
            if (square >= squares.beyond || other.creature == self) {
                continue;
            }
            if (square < squares.sure || std::sqrt(square) < range) {
                if (++visible >= limit) {
                    return false;
                }
            }
        }
        return true;
    };
    // The creature's own cell first, where a crowd mostly reaches the limit at once.
    if (!countCell(column, row)) {
        return visible;
    }
    // Every other nearer than the range lies in these cells: a distance is never below the gap
    // along either axis by more than its rounding, which the reach covers. The own cell lies
    // among them, as the cell of a coordinate never decreases with it.
    const double reach = range * (1.0 + 1e-9) + grid.slack(x, y);
    const CellBlock block{grid.columnOf(x - reach), grid.rowOf(y - reach), grid.columnOf(x + reach),
                          grid.rowOf(y + reach)};
    const std::int32_t rings = std::max(std::max(column - block.left, block.right - column),
                                        std::max(row - block.top, block.bottom - row));
    for (std::int32_t ring = 1; ring <= rings; ++ring) {
        if (!visitRing(column, row, ring, block, countCell)) {
            break;
        }
    }
    return visible;
}

}  // namespace saver
