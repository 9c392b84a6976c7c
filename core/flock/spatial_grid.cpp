/*
 * Sorts the flock's positions into grid cells and keeps them sorted as single creatures move.
 * rebuild takes addresses and bounds, has layCells choose the cell counts, then counting-sorts the
 * creatures into slots and links each cell's run into a list. From then on move updates one slot
 * and relinks it through unlink and linkFirst, while bounds and slot numbers stay as they are. So
 * move needs an earlier rebuild, and the creatures must still stand at the addresses it took.
 */
#include "flock/spatial_grid.h"

#include <algorithm>
#include <cmath>

namespace saver {

namespace {

bool isFinite(float x, float y) {
    return std::isfinite(x) && std::isfinite(y);
}

// The extent a world side gives the grid: itself when it is a usable length, else 1.
double usableSide(float side) {
    return std::isfinite(side) && side > 0.0f ? double(side) : 1.0;
}

}  // namespace

void SpatialGrid::rebuild(Flock& flock, std::size_t cellsWanted, double preferredSide,
                          float worldWidth, float worldHeight) {
    const std::size_t count = flock.size();
    creatures_.resize(count);
    slotOf_.resize(count);
    slots_.resize(count);
    previous_.resize(count);
    cellOfSlot_.resize(count);
    // The most cells layCells makes, taken at once so that a frame never asks for more.
    heads_.reserve(2 * std::max<std::size_t>(cellsWanted, 1));

    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    nonFinite_ = 0;
    std::size_t index = 0;
    for (Creature& creature : flock) {
        creatures_[index++] = &creature;
        if (!isFinite(creature.x, creature.y)) {
            ++nonFinite_;
            continue;
        }
        minX = std::min(minX, double(creature.x));
        maxX = std::max(maxX, double(creature.x));
        minY = std::min(minY, double(creature.y));
        maxY = std::max(maxY, double(creature.y));
    }
    // With no finite creature, or no creature at all, the bounds are still infinite; zeros give a
    // single cell.
    if (nonFinite_ == count) {
        minX = maxX = minY = maxY = 0.0;
    }
    const double width = usableSide(worldWidth);
    const double height = usableSide(worldHeight);
    // For a world 800 wide the left bound stays within -800 to 1600; creatures beyond the clamped
    // bounds land in the border cells.
    left_ = std::clamp(minX, -width, 2.0 * width);
    top_ = std::clamp(minY, -height, 2.0 * height);
    extentX_ = std::clamp(maxX, -width, 2.0 * width) - left_;
    extentY_ = std::clamp(maxY, -height, 2.0 * height) - top_;
    layCells(cellsWanted, preferredSide, extentX_, extentY_);

    // A counting sort by cell: each head first counts its creatures, then marks where its run
    // ends, and the creatures are placed from the back so that each head ends at its run's start.
    // Until its slot is known, slotOf_ holds each creature's cell.
    const std::size_t cells = std::size_t(columns_) * std::size_t(rows_);
    heads_.assign(cells, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const Creature& c = *creatures_[i];
        slotOf_[i] = isFinite(c.x, c.y) ? cellOf(c.x, c.y) : none;
        if (slotOf_[i] != none) {
            ++heads_[slotOf_[i]];
        }
    }
    // Counts 2, 0, 3 become ends 2, 2, 5, and placing the creatures brings the heads down to 0, 2,
    // 2.
    std::uint32_t end = 0;
    for (std::uint32_t& head : heads_) {
        end += head;
        head = end;
    }
    std::uint32_t outside = static_cast<std::uint32_t>(count);
    // Going backward keeps flock order within each cell.
    for (std::size_t i = count; i-- > 0;) {
        const std::uint32_t cell = slotOf_[i];
        const std::uint32_t s = cell != none ? --heads_[cell] : --outside;
        slotOf_[i] = s;
        slots_[s] = Slot{creatures_[i]->x, creatures_[i]->y, static_cast<std::uint32_t>(i), none};
        cellOfSlot_[s] = cell;
        previous_[s] = none;
    }
    for (std::uint32_t s = 0; s + 1 < end; ++s) {
        if (cellOfSlot_[s + 1] == cellOfSlot_[s]) {
            slots_[s].next = s + 1;
            previous_[s + 1] = s;
        }
    }
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const std::uint32_t start = heads_[cell];
        // An empty cell's head stands at the next filled run, like the middle 2 above, so the
        // slot's own cell must agree. For empty cells after the last run `start` equals `end`,
        // which can lie past the slots, so that is tested first.
        heads_[cell] = start < end && cellOfSlot_[start] == cell ? start : none;
    }
}

void SpatialGrid::layCells(std::size_t cellsWanted, double preferredSide, double width,
                           double height) {
    const double wanted = double(std::max<std::size_t>(cellsWanted, 1));
    const std::size_t most = 2 * std::max<std::size_t>(cellsWanted, 1);
    // Square cells for the wanted number, or a line of cells when the creatures lie in a line.
    double side = 1.0;
    if (width > 0.0 && height > 0.0) {
        side = std::sqrt(width * height / wanted);
        side = std::clamp(preferredSide, side * std::sqrt(0.5), side * 4.0);
    } else if (width > 0.0 || height > 0.0) {
        side = std::max(width, height) / wanted;
        side = std::clamp(preferredSide, side * 0.5, side * 16.0);
    }
    auto cellsAlong = [side](double extent, std::size_t limit) {
        if (!(extent > 0.0)) {
            return std::int32_t(1);
        }
        const double cells = std::ceil(extent / side);
        return static_cast<std::int32_t>(std::clamp(cells, 1.0, double(limit)));
    };
    columns_ = cellsAlong(width, most);
    // The rows get what the columns leave of the limit: for 100 by 100, 100 cells wanted and the
    // smallest side, about 7.07, there are 15 columns and at most 200 / 15 = 13 rows, so 195 cells
    // instead of 225. This keeps the count within what rebuild reserved.
    rows_ = cellsAlong(height, most / std::size_t(columns_));
    cellWidth_ = width / columns_;
    cellHeight_ = height / rows_;
    // For a zero extent the factor 0 sends each finite coordinate to index 0 without a division by
    // zero.
    perCellWidth_ = width > 0.0 ? columns_ / width : 0.0;
    perCellHeight_ = height > 0.0 ? rows_ / height : 0.0;
}

double SpatialGrid::slack(double x, double y) const {
    return 1e-9 *
           (std::fabs(x) + std::fabs(y) + std::fabs(left_) + std::fabs(top_) + extentX_ + extentY_);
}

std::uint32_t SpatialGrid::cellOf(float x, float y) const {
    // Needs finite coordinates: a NaN would silently land in column or row 0.
    return static_cast<std::uint32_t>(rowOf(y)) * static_cast<std::uint32_t>(columns_) +
           static_cast<std::uint32_t>(columnOf(x));
}

// The slot's own links are left stale; linkFirst overwrites both before a cell leads to the slot
// again.
void SpatialGrid::unlink(std::uint32_t s) {
    const std::uint32_t next = slots_[s].next;
    if (previous_[s] != none) {
        slots_[previous_[s]].next = next;
    } else {
        heads_[cellOfSlot_[s]] = next;
    }
    if (next != none) {
        previous_[next] = previous_[s];
    }
}

void SpatialGrid::linkFirst(std::uint32_t s, std::uint32_t cell) {
    const std::uint32_t next = heads_[cell];
    slots_[s].next = next;
    previous_[s] = none;
    if (next != none) {
        previous_[next] = s;
    }
    heads_[cell] = s;
}

void SpatialGrid::move(std::size_t index) {
    const Creature& c = *creatures_[index];
    const std::uint32_t s = slotOf_[index];
    // The slot holds a copy of the position, so it is refreshed even when the cell stays the same.
    slots_[s].x = c.x;
    slots_[s].y = c.y;
    const std::uint32_t from = cellOfSlot_[s];
    const std::uint32_t to = isFinite(c.x, c.y) ? cellOf(c.x, c.y) : none;
    if (to == from) {
        return;
    }
    if (from != none) {
        unlink(s);
    } else {
        --nonFinite_;
    }
    if (to != none) {
        linkFirst(s, to);
    } else {
        ++nonFinite_;
    }
    cellOfSlot_[s] = to;
}

}  // namespace saver
