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

}  // namespace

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
    ++placesLeft_;
    if (to == none) {
        outside_.push_back(static_cast<std::uint32_t>(index));
        return;
    }
    anyArrivals_ = true;
    arrivals_[index] = Slot{c.x, c.y, static_cast<std::uint32_t>(index), arrivalHead_[to]};
    arrivalHead_[to] = static_cast<std::uint32_t>(index);
}

}  // namespace saver
