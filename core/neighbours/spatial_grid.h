#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "creatures/creature.h"
#include "creatures/flock.h"

namespace saver {

// Cells of a rectangle of columns and rows, inclusive on every side.
struct CellBlock {
    std::int32_t left, top, right, bottom;
};

// The flock's positions sorted into a uniform grid of cells laid over where the creatures are.
// It must equal the creature records at every read: it is rebuilt at the start of a frame (and
// between two batches of a frame in which many creatures left their place), and a creature is
// taken again as soon as it has moved. At the rebuild each cell's creatures lie in a run of
// their own, the runs in row order, each in falling flock order. A creature that then moves keeps
// its place while it has moved less than a quarter of a cell along either axis from where it was
// filed, which a frame's step nearly always is; the slack of every search then covers the farthest
// any creature in its place has so moved. One that moves farther into another cell leaves its place
// in the run at NaN, which no distance comparison takes, and joins the list of that cell's
// arrivals. A creature with a coordinate that is not finite lies in no cell. Which cell a creature
// lies in never changes what a search finds, only how much it measures: the searches bound what
// they leave out with slack for rounding and for what moved (frame design, claims 11 and 12).
class SpatialGrid {
  public:
    static constexpr std::uint32_t none = UINT32_MAX;

    struct Slot {
        float x, y;
        std::uint32_t creature;  // flock index
        std::uint32_t next;      // the next arrival in the same cell, or none
    };

    // The grid is laid by GridLaying (neighbours/grid_laying.h), which takes every creature's
    // address and position and lays cells over the finite positions. Along each axis the cells
    // reach over the whole flock, but no further than the world and one extent around it, or the
    // middle half of the flock and two of its widths around it, whichever reaches further; so a
    // few creatures far out do not stretch the cells, and a flock scattered far and wide is
    // still spread over them. Cells are square, of half the counting range where that gives from
    // a half to a sixteenth of the cells wanted, else of the nearest side that does; a range of
    // 0, or one that reaches over the whole flock, leaves the side to the number wanted.
    // Storage grows only when the flock does.
    friend class GridLaying;

    // Takes the position of creature `index` again after it moved, which it does once a frame.
    void move(std::size_t index);

    std::size_t size() const { return creatures_.size(); }
    Creature& creature(std::size_t index) const { return *creatures_[index]; }
    std::size_t finiteCount() const { return size() - outside_.size(); }
    bool allFinite() const { return outside_.empty(); }
    // The flock indices of the creatures in no cell, in no particular order.
    const std::vector<std::uint32_t>& outsideCells() const { return outside_; }
    // How many creatures have left their place in a run since the grid was laid: each leaves
    // the place at NaN, which every later visit of its cell still passes, and one that stays in
    // the cells joins the arrivals of its new cell, or of a border cell when it went beyond.
    std::size_t placesLeft() const { return placesLeft_; }

    // The largest square of a distance from a finite (x, y) to any finite creature of the grid,
    // worked out as the plain steps work out a distance, or more: the square to the farthest
    // corner of a box around every finite position the grid has held since it was laid. Each
    // step of a distance only grows with the gap along either axis, rounding included.
    double farthestSquare(float x, float y) const;

    std::int32_t columns() const { return columns_; }
    std::int32_t rows() const { return rows_; }
    // The cell of a finite coordinate; beyond the grid, the border cell.
    std::int32_t columnOf(double x) const { return indexOf(x - left_, perCellWidth_, columns_); }
    std::int32_t rowOf(double y) const { return indexOf(y - top_, perCellHeight_, rows_); }
    // The left edge of column `column`, the top edge of row `row`.
    double columnEdge(std::int32_t column) const { return left_ + column * cellWidth_; }
    double rowEdge(std::int32_t row) const { return top_ + row * cellHeight_; }
    // More than the rounding of the cell and edge arithmetic near (x, y) can move a coordinate,
    // and than any creature in its place lies outside its cell.
    double slack(double x, double y) const;

    // Hands every creature of the cells `from` to `to` of row `row` to `visit`, in no particular
    // order and with the places left at NaN among them, until `visit` returns false; returns
    // whether it went through.
    template <class Visit>
    bool visitRow(std::int32_t row, std::int32_t from, std::int32_t to, Visit visit) const {
        const std::size_t first = std::size_t(row) * std::size_t(columns_);
        const std::uint32_t end = runStart_[first + std::size_t(to) + 1];
        for (std::uint32_t s = runStart_[first + std::size_t(from)]; s < end; ++s) {
            if (!visit(slots_[s])) {
                return false;
            }
        }
        if (!anyArrivals_) {
            return true;
        }
        for (std::size_t cell = first + std::size_t(from); cell <= first + std::size_t(to);
             ++cell) {
            for (std::uint32_t a = arrivalHead_[cell]; a != none; a = arrivals_[a].next) {
                if (!visit(arrivals_[a])) {
                    return false;
                }
            }
        }
        return true;
    }

  private:
    static std::int32_t indexOf(double offset, double perCell, std::int32_t cells) {
        const double t = offset * perCell;
        if (!(t > 0.0)) {
            return 0;
        }
        return t >= double(cells - 1) ? cells - 1 : static_cast<std::int32_t>(t);
    }
    // The bounds of a box around every finite position.
    struct Box {
        double left, top, right, bottom;
    };
    // How far the cells reach along one axis.
    struct Span {
        double from, to;
    };
    void layCells(std::size_t cellsWanted, double preferredSide, double width, double height);
    std::size_t cellCount() const { return std::size_t(columns_) * std::size_t(rows_); }
    std::uint32_t cellOf(float x, float y) const;

    std::vector<Creature*> creatures_;
    std::vector<std::uint32_t> slotOf_;       // by flock index
    std::vector<Slot> slots_;                 // finite creatures sorted by cell, then the others
    std::vector<std::uint32_t> cellOfSlot_;   // none for a creature in no cell
    std::vector<std::uint32_t> runStart_;     // each cell's first slot, row by row, then the end
    std::vector<Slot> arrivals_;              // by flock index: where each was last filed
    std::vector<std::uint32_t> arrivalHead_;  // each cell's latest arrival, or none
    std::vector<std::uint32_t> outside_;      // flock indices of the creatures in no cell
    Box cover_{};                             // around every finite position held
    bool anyArrivals_ = false;
    std::size_t placesLeft_ = 0;
    // How far a creature may move and keep its place, and the farthest one in its place may now
    // lie outside its cell, along either axis.
    double mostDrift_ = 0.0;
    double drift_ = 0.0;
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
// as runs of a row: `visit(row, from, to)`. Stops when `visit` returns false and returns whether
// it went through.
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
            if (!visit(r, from, to)) {
                return false;
            }
            continue;
        }
        // Between the top and the bottom row the ring has only its two sides.
        if (column - ring >= block.left && !visit(r, column - ring, column - ring)) {
            return false;
        }
        if (column + ring <= block.right && !visit(r, column + ring, column + ring)) {
            return false;
        }
    }
    return true;
}

}  // namespace saver
