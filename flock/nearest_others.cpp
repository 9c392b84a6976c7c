#include "flock/nearest_others.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "flock/perception.h"

namespace saver {

namespace {

// The smallest distances met so far, sorted, with their flock indices. One more than wanted is
// kept, so that a tie just behind the last wanted one shows. Every other left out has a distance
// at least the largest kept one, whatever the order of meeting.
class SmallestDistances {
  public:
    explicit SmallestDistances(std::size_t capacity) : capacity_(capacity) {}

    // Keeps the other at the distance whose square is `square` when it is among the smallest
    // so far. Rounding to single precision is monotonic, so a distance at or above the largest
    // kept one never rounds below it and needs no rounding to be turned away; a square well
    // above that distance's own needs not even its root.
    void consider(double square, std::uint32_t index) {
        if (square >= beyond_) {
            return;
        }
        const double d = std::sqrt(square);
        if (!(d < bound_)) {
            return;
        }
        const float distance = static_cast<float>(d);
        std::size_t hole = count_;
        if (count_ == capacity_) {
            if (!(distance < distances_[capacity_ - 1])) {
                return;
            }
            hole = capacity_ - 1;
        } else {
            ++count_;
        }
        while (hole > 0 && distances_[hole - 1] > distance) {
            distances_[hole] = distances_[hole - 1];
            indices_[hole] = indices_[hole - 1];
            --hole;
        }
        distances_[hole] = distance;
        indices_[hole] = index;
        if (count_ == capacity_) {
            bound_ = double(distances_[capacity_ - 1]);
            beyond_ = squaredBounds(bound_).beyond;
        }
    }

    bool allDifferent() const {
        for (std::size_t i = 1; i < count_; ++i) {
            if (!(distances_[i - 1] < distances_[i])) {
                return false;
            }
        }
        return true;
    }

    std::size_t count() const { return count_; }
    float distance(std::size_t rank) const { return distances_[rank]; }
    std::uint32_t index(std::size_t rank) const { return indices_[rank]; }

  private:
    std::size_t capacity_;
    std::size_t count_ = 0;
    double bound_ = std::numeric_limits<double>::infinity();
    double beyond_ = std::numeric_limits<double>::infinity();
    float distances_[quickNeighbourLimit + 1] = {};
    std::uint32_t indices_[quickNeighbourLimit + 1] = {};
};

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
    return (gap - grid.slack(x, y)) * (1.0 - 1e-9);
}

}  // namespace

NearestOthers findNearest(const SpatialGrid& grid, std::size_t self, std::size_t wanted) {
    NearestOthers result;
    if (wanted == 0) {
        result.exact = true;
        return result;
    }
    if (wanted > quickNeighbourLimit || !grid.allFinite()) {
        return result;
    }
    const std::size_t others = grid.size() - 1;
    SmallestDistances nearest(wanted < others ? wanted + 1 : others);
    const Creature& creature = grid.creature(self);
    const std::int32_t column = grid.columnOf(creature.x);
    const std::int32_t row = grid.rowOf(creature.y);
    const CellBlock whole{0, 0, grid.columns() - 1, grid.rows() - 1};
    auto searchCell = [&](std::int32_t c, std::int32_t r) {
        for (std::uint32_t s = grid.firstSlot(c, r); s != SpatialGrid::none;) {
            const SpatialGrid::Slot& other = grid.slot(s);
            s = other.next;
            if (other.creature != self) {
                nearest.consider(squaredDistance(creature.x, creature.y, other.x, other.y),
                                 other.creature);
            }
        }
        return true;
    };
    for (std::int32_t ring = 0;; ++ring) {
        visitRing(column, row, ring, whole, searchCell);
        const CellBlock searched{std::max(column - ring, 0), std::max(row - ring, 0),
                                 std::min(column + ring, whole.right),
                                 std::min(row + ring, whole.bottom)};
        const double bound = unsearchedBound(grid, searched, creature.x, creature.y);
        if (std::isinf(bound) || (nearest.count() >= wanted &&
                                  static_cast<float>(bound) > nearest.distance(wanted - 1))) {
            break;
        }
    }
    result.exact = nearest.allDifferent();
    if (result.exact) {
        result.count = wanted;
        for (std::size_t rank = 0; rank < wanted; ++rank) {
            result.index[rank] = nearest.index(rank);
        }
    }
    return result;
}

}  // namespace saver
