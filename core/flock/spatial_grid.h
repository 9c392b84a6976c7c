#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "flock/creature.h"
#include "flock/flock.h"

namespace saver {

// Cells of a rectangle of columns and rows, inclusive on every side.
struct CellBlock {
    std::int32_t left, top, right, bottom;
};

// The flock's positions sorted into a uniform grid of cells laid over where the creatures are.
// It must equal the creature records at every read: it is rebuilt at the start of a frame and a
// creature is moved to its new cell as soon as it has moved. A creature with a coordinate that
// is not finite lies in no cell. Which cell a creature lies in never changes what a search finds,
// only how much it measures: the searches bound what they leave out with slack for rounding.
class SpatialGrid {
  public:
    static constexpr std::uint32_t none = UINT32_MAX;

    struct Slot {
        float x, y;
        std::uint32_t creature;  // flock index
        std::uint32_t next;      // the next slot of the same cell, or none
    };

    // Takes every creature's address and position and lays cells over the finite positions,
    // kept within a world's extent of the world on every side so that a few creatures far
    // outside do not stretch the cells. Cells are square, of `preferredSide` where that gives
    // from a half to a sixteenth of `cellsWanted` cells, else of the nearest side that does.
    // Storage grows only when the flock does.
    void rebuild(Flock& flock, std::size_t cellsWanted, double preferredSide, float worldWidth,
                 float worldHeight);
    // Takes the position of creature `index` again after it moved.
    void move(std::size_t index);

    std::size_t size() const { return creatures_.size(); }
    Creature& creature(std::size_t index) const { return *creatures_[index]; }
    std::size_t finiteCount() const { return size() - nonFinite_; }
    bool allFinite() const { return nonFinite_ == 0; }

    std::int32_t columns() const { return columns_; }
    std::int32_t rows() const { return rows_; }
    // The cell of a finite coordinate; beyond the grid, the border cell.
    std::int32_t columnOf(double x) const { return indexOf(x - left_, perCellWidth_, columns_); }
    std::int32_t rowOf(double y) const { return indexOf(y - top_, perCellHeight_, rows_); }
    // The left edge of column `column`, the top edge of row `row`.
    double columnEdge(std::int32_t column) const { return left_ + column * cellWidth_; }
    double rowEdge(std::int32_t row) const { return top_ + row * cellHeight_; }
    // More than the rounding of the cell and edge arithmetic near (x, y) can move a coordinate.
    double slack(double x, double y) const;

    std::uint32_t firstSlot(std::int32_t column, std::int32_t row) const {
        return heads_[std::size_t(row) * std::size_t(columns_) + std::size_t(column)];
    }
    const Slot& slot(std::uint32_t index) const { return slots_[index]; }

  private:
    static std::int32_t indexOf(double offset, double perCell, std::int32_t cells) {
        const double t = offset * perCell;
        if (!(t > 0.0)) {
            return 0;
        }
        return t >= double(cells - 1) ? cells - 1 : static_cast<std::int32_t>(t);
    }
    void layCells(std::size_t cellsWanted, double preferredSide, double width, double height);
    std::uint32_t cellOf(float x, float y) const;
    void unlink(std::uint32_t slot);
    void linkFirst(std::uint32_t slot, std::uint32_t cell);

    std::vector<Creature*> creatures_;
    std::vector<std::uint32_t> slotOf_;  // by flock index
    std::vector<Slot> slots_;            // finite creatures sorted by cell, then the others
    std::vector<std::uint32_t> previous_;
    std::vector<std::uint32_t> cellOfSlot_;  // none for a creature in no cell
    std::vector<std::uint32_t> heads_;       // first slot of each cell, row by row
    std::size_t nonFinite_ = 0;
    double left_ = 0.0;
    double top_ = 0.0;
    double extentX_ = 0.0;
    double extentY_ = 0.0;
    double cellWidth_ = 0.0;
    double cellHeight_ = 0.0;
    double perCellWidth_ = 0.0;   // columns per unit, 0 for one column
    double perCellHeight_ = 0.0;  // rows per unit, 0 for one row
    std::int32_t columns_ = 1;
    std::int32_t rows_ = 1;
};

// Visits the cells of `block` that lie on the square ring `ring` cells away from (column, row),
// row by row; stops when `visit` returns false and returns whether it went through.
template <class Visit>
bool visitRing(std::int32_t column, std::int32_t row, std::int32_t ring, const CellBlock& block,
               Visit visit) {
    const std::int32_t top = row - ring;
    const std::int32_t bottom = row + ring;
    const std::int32_t from = column - ring < block.left ? block.left : column - ring;
    const std::int32_t to = column + ring > block.right ? block.right : column + ring;
    const std::int32_t firstRow = top < block.top ? block.top : top;
    const std::int32_t lastRow = bottom > block.bottom ? block.bottom : bottom;
    for (std::int32_t r = firstRow; r <= lastRow; ++r) {
        if (r == top || r == bottom) {
            for (std::int32_t c = from; c <= to; ++c) {
                if (!visit(c, r)) {
                    return false;
                }
            }
            continue;
        }
        // Between the top and the bottom row the ring has only its two sides.
        if (column - ring >= block.left && !visit(column - ring, r)) {
            return false;
        }
        if (column + ring <= block.right && !visit(column + ring, r)) {
            return false;
        }
    }
    return true;
}

}  // namespace saver
