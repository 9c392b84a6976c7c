#include "flock/nearest_others.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "flock/perception.h"

namespace saver {

namespace {

// The smallest squared distances met so far, sorted, with their flock indices. One more than
// wanted is kept, so that a tie just behind the last wanted one shows. Every other left out has
// a square at least the largest kept one, whatever the order of meeting. Squares are compared
// as they are: a root and its rounding to single precision never reverse an order, so the kept
// ones are the nearest by the queue's distances too, and only the kept ones need their roots.
class SmallestSquares {
  public:
    // A lone creature asks for room for no other; one slot keeps every index in the arrays, which
    // is also what lets GCC see that none is read out of bounds (-Wmaybe-uninitialized).
    explicit SmallestSquares(std::size_t capacity)
        : capacity_(std::clamp<std::size_t>(capacity, 1, quickNeighbourLimit + 1)) {
        std::fill(squares_, squares_ + capacity_, std::numeric_limits<double>::infinity());
    }

    void consider(double square, std::uint32_t index) {
        if (!(square < squares_[capacity_ - 1])) {
            return;
        }
        std::size_t hole = capacity_ - 1;
        while (hole > 0 && squares_[hole - 1] > square) {
            squares_[hole] = squares_[hole - 1];
            indices_[hole] = indices_[hole - 1];
            --hole;
        }
        squares_[hole] = square;
        indices_[hole] = index;
        count_ += count_ < capacity_ ? 1 : 0;
    }

    // Whether the queue's distances of the kept ones all differ.
    bool allDifferent() const {
        for (std::size_t i = 1; i < count_; ++i) {
            if (!(distance(i - 1) < distance(i))) {
                return false;
            }
        }
        return true;
    }

    std::size_t count() const { return count_; }
    float distance(std::size_t rank) const { return static_cast<float>(std::sqrt(squares_[rank])); }
    std::uint32_t index(std::size_t rank) const { return indices_[rank]; }

  private:
    std::size_t capacity_;
    std::size_t count_ = 0;
    double squares_[quickNeighbourLimit + 1];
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
    SmallestSquares nearest(wanted < others ? wanted + 1 : others);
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
