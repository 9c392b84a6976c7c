// The grid of cells the flock's positions are sorted into, and its upkeep as creatures move.
#include "neighbours/spatial_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "neighbours/search_limits.h"

namespace saver {

namespace {

bool isFinite(float x, float y) {
    return std::isfinite(x) && std::isfinite(y);
}

// The extent a world side gives the grid: itself when it is a usable length, else 1.
double usableSide(float side) {
    return std::isfinite(side) && side > 0.0f ? double(side) : 1.0;
}

// The side of cell the counts go fastest with, or 0 to leave it to the number of cells: a cell
// of half the range holds most of what a crowded creature needs to see. A range that reaches
// over the whole flock asks nothing of the cells, as every other is in sight without measuring.
double preferredSide(double countingRange, double width, double height) {
    if (!std::isfinite(countingRange) || !(countingRange > 0.0) ||
        countingRange >= std::hypot(width, height)) {
        return 0.0;
    }
    return countingRange / 2.0;
}

}  // namespace

void SpatialGrid::rebuild(Flock& flock, std::size_t cellsWanted, double countingRange,
                          float worldWidth, float worldHeight) {
    const std::size_t count = flock.size();
    creatures_.resize(count);
    slotOf_.resize(count);
    slots_.resize(count);
    cellOfSlot_.resize(count);
    arrivals_.resize(count);
    outside_.reserve(count);
    ranked_.reserve(count);
    // The most cells layCells makes, taken at once so that a frame never asks for more.
    runStart_.reserve(2 * std::max<std::size_t>(cellsWanted, 1) + 1);
    arrivalHead_.reserve(2 * std::max<std::size_t>(cellsWanted, 1));

    cover_ = takeCreatures(flock);
    const bool anyFinite = outside_.size() < count;
    const Span across =
        anyFinite ? cellSpan(cover_.left, cover_.right, worldWidth, &Creature::x) : Span{};
    const Span down =
        anyFinite ? cellSpan(cover_.top, cover_.bottom, worldHeight, &Creature::y) : Span{};
    left_ = across.from;
    top_ = down.from;
    extentX_ = across.to - across.from;
    extentY_ = down.to - down.from;
    layCells(cellsWanted, preferredSide(countingRange, extentX_, extentY_), extentX_, extentY_);
    sortIntoCells();
    mostDrift_ = std::max(cellWidth_, cellHeight_) / 4.0;
    drift_ = 0.0;
}

SpatialGrid::Box SpatialGrid::takeCreatures(Flock& flock) {
    Box box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    outside_.clear();
    std::uint32_t index = 0;
    for (Creature& creature : flock) {
        creatures_[index] = &creature;
        if (!isFinite(creature.x, creature.y)) {
            outside_.push_back(index++);
            continue;
        }
        ++index;
        box.left = std::min(box.left, double(creature.x));
        box.right = std::max(box.right, double(creature.x));
        box.top = std::min(box.top, double(creature.y));
        box.bottom = std::max(box.bottom, double(creature.y));
    }
    return box;
}

SpatialGrid::Span SpatialGrid::cellSpan(double least, double most, float worldSide,
                                        float Creature::*axis) {
    const double side = usableSide(worldSide);
    if (least >= -side && most <= 2.0 * side) {
        return Span{least, most};
    }
    ranked_.clear();
    for (const Creature* creature : creatures_) {
        if (isFinite(creature->x, creature->y)) {
            ranked_.push_back(creature->*axis);
        }
    }
    const auto lower = ranked_.begin() + std::ptrdiff_t(ranked_.size() / 4);
    const auto upper = ranked_.begin() + std::ptrdiff_t(ranked_.size() * 3 / 4);
    std::nth_element(ranked_.begin(), lower, ranked_.end());
    std::nth_element(lower, upper, ranked_.end());
    const double spread = double(*upper) - double(*lower);
    return Span{std::max(least, std::min(-side, double(*lower) - 2.0 * spread)),
                std::min(most, std::max(2.0 * side, double(*upper) + 2.0 * spread))};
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
    rows_ = cellsAlong(height, most / std::size_t(columns_));
    cellWidth_ = width / columns_;
    cellHeight_ = height / rows_;
    perCellWidth_ = width > 0.0 ? columns_ / width : 0.0;
    perCellHeight_ = height > 0.0 ? rows_ / height : 0.0;
}

// A counting sort by cell: each cell first counts its creatures, then marks where its run ends,
// and the creatures are placed from the back so that each mark ends at its run's start. Until
// its slot is known, slotOf_ holds each creature's cell. The creatures in no cell come last.
void SpatialGrid::sortIntoCells() {
    const std::size_t count = creatures_.size();
    const std::size_t cells = std::size_t(columns_) * std::size_t(rows_);
    runStart_.assign(cells + 1, 0);
    arrivalHead_.assign(cells, none);
    anyArrivals_ = false;
    for (std::size_t i = 0; i < count; ++i) {
        const Creature& c = *creatures_[i];
        slotOf_[i] = isFinite(c.x, c.y) ? cellOf(c.x, c.y) : none;
        if (slotOf_[i] != none) {
            ++runStart_[slotOf_[i]];
        }
    }
    std::uint32_t end = 0;
    for (std::size_t cell = 0; cell < cells; ++cell) {
        end += runStart_[cell];
        runStart_[cell] = end;
    }
    runStart_[cells] = end;
    std::uint32_t outside = static_cast<std::uint32_t>(count);
    for (std::size_t i = count; i-- > 0;) {
        const std::uint32_t cell = slotOf_[i];
        const std::uint32_t s = cell != none ? --runStart_[cell] : --outside;
        slotOf_[i] = s;
        slots_[s] = Slot{creatures_[i]->x, creatures_[i]->y, static_cast<std::uint32_t>(i), none};
        // Where the creature was filed, until it arrives in another cell.
        arrivals_[i] = slots_[s];
        cellOfSlot_[s] = cell;
    }
}

double SpatialGrid::farthestSquare(float x, float y) const {
    const double dx =
        std::max(std::fabs(double(x) - cover_.left), std::fabs(double(x) - cover_.right));
    const double dy =
        std::max(std::fabs(double(y) - cover_.top), std::fabs(double(y) - cover_.bottom));
    return dx * dx + dy * dy;
}

double SpatialGrid::slack(double x, double y) const {
    return roundingSlack * (std::fabs(x) + std::fabs(y) + std::fabs(left_) + std::fabs(top_) +
                            extentX_ + extentY_) +
           drift_;
}

std::uint32_t SpatialGrid::cellOf(float x, float y) const {
    return static_cast<std::uint32_t>(rowOf(y)) * static_cast<std::uint32_t>(columns_) +
           static_cast<std::uint32_t>(columnOf(x));
}

void SpatialGrid::move(std::size_t index) {
    const Creature& c = *creatures_[index];
    const std::uint32_t s = slotOf_[index];
    const bool finite = isFinite(c.x, c.y);
    if (finite) {
        cover_ = Box{std::min(cover_.left, double(c.x)), std::min(cover_.top, double(c.y)),
                     std::max(cover_.right, double(c.x)), std::max(cover_.bottom, double(c.y))};
    }
    const std::uint32_t from = cellOfSlot_[s];
    if (finite && from != none) {
        // Widened for the rounding of the differences, so that the drift is never below a move.
        const Slot& filed = arrivals_[index];
        const double shift = std::max(std::fabs(double(c.x) - double(filed.x)),
                                      std::fabs(double(c.y) - double(filed.y))) *
                             (1.0 + roundingSlack);
        if (shift < mostDrift_) {
            drift_ = std::max(drift_, shift);
            slots_[s].x = c.x;
            slots_[s].y = c.y;
            return;
        }
    }
    const std::uint32_t to = finite ? cellOf(c.x, c.y) : none;
    // A coordinate that is not finite stays so, as motion only adds to it: within a frame a
    // creature may leave the cells, but never comes back to them.
    if (to == from) {
        slots_[s].x = c.x;
        slots_[s].y = c.y;
        return;
    }
    slots_[s].x = slots_[s].y = std::numeric_limits<float>::quiet_NaN();
    if (to == none) {
        outside_.push_back(static_cast<std::uint32_t>(index));
        return;
    }
    anyArrivals_ = true;
    arrivals_[index] = Slot{c.x, c.y, static_cast<std::uint32_t>(index), arrivalHead_[to]};
    arrivalHead_[to] = static_cast<std::uint32_t>(index);
}

}  // namespace saver
