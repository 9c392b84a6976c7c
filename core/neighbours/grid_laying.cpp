// The grid's laying over the flock, stage by stage and a budget of work at a time.
#include "neighbours/grid_laying.h"

#include <algorithm>
#include <cmath>

namespace saver {

namespace {

bool isFinite(const Creature& creature) {
    return std::isfinite(creature.x) && std::isfinite(creature.y);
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

void GridLaying::makeRoom(SpatialGrid& grid, std::size_t count, std::size_t cellsWanted) {
    reserveUntouched(grid.creatures_, count);
    reserveUntouched(grid.slotOf_, count);
    reserveUntouched(grid.slots_, count);
    reserveUntouched(grid.cellOfSlot_, count);
    reserveUntouched(grid.arrivals_, count);
    reserveUntouched(grid.outside_, count);
    reserveUntouched(ranked_, count);
    // The most cells layCells makes, taken at once so that a frame never asks for more.
    const std::size_t mostCells = 2 * std::max<std::size_t>(cellsWanted, 1);
    reserveUntouched(grid.runStart_, mostCells + 1);
    reserveUntouched(grid.arrivalHead_, mostCells);
}

void GridLaying::start(SpatialGrid& grid, Flock& flock, std::size_t cellsWanted,
                       double countingRange, float worldWidth, float worldHeight) {
    grid_ = &grid;
    flock_ = &flock;
    cellsWanted_ = cellsWanted;
    countingRange_ = countingRange;
    worldWidth_ = worldWidth;
    worldHeight_ = worldHeight;
    grid.outside_.clear();
    grid.cover_ = SpatialGrid::Box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    stage_ = Stage::Grow;
    done_ = 0;
    next_ = flock.begin();
    ranking_ = Ranking::Off;
    firstRanked_ = 0;
}

void GridLaying::restart(std::size_t firstUnstepped) {
    start(*grid_, *flock_, cellsWanted_, countingRange_, worldWidth_, worldHeight_);
    firstRanked_ = firstUnstepped;
}

bool GridLaying::step(WorkBudget& budget) {
    while (stage_ != Stage::Done) {
        if (!stepStage(budget)) {
            return false;
        }
        stage_ = static_cast<Stage>(static_cast<int>(stage_) + 1);
    }
    return true;
}

// Goes on with the stage in progress; returns true once it is through.
bool GridLaying::stepStage(WorkBudget& budget) {
    const SpatialGrid::Box& cover = grid_->cover_;
    switch (stage_) {
        case Stage::Grow:
            return grow(budget);
        case Stage::Take:
            return take(budget);
        case Stage::RankAcross:
            return rank(&Creature::x, cover.left, cover.right, worldWidth_, across_, budget);
        case Stage::RankDown:
            return rank(&Creature::y, cover.top, cover.bottom, worldHeight_, down_, budget);
        case Stage::Lay:
            layCells();
            return true;
        case Stage::ClearCells:
            return clearCells(budget);
        case Stage::Count:
            return count(budget);
        case Stage::Sum:
            return sum(budget);
        case Stage::Place:
            return place(budget);
        case Stage::Done:
            break;
    }
    return true;
}

// The arrays of one entry per creature, each to the flock's size; what they held is all laid
// anew.
bool GridLaying::grow(WorkBudget& budget) {
    SpatialGrid& grid = *grid_;
    const std::size_t count = flock_->size();
    return growToward(grid.creatures_, count, static_cast<Creature*>(nullptr), budget) &&
           growToward(grid.slotOf_, count, SpatialGrid::none, budget) &&
           growToward(grid.slots_, count, SpatialGrid::Slot{}, budget) &&
           growToward(grid.cellOfSlot_, count, SpatialGrid::none, budget) &&
           growToward(grid.arrivals_, count, SpatialGrid::Slot{}, budget);
}

// Each pass works on copies of what it carries from call to call, which the compiler keeps in
// registers, and stores them back at the end of the call.
bool GridLaying::take(WorkBudget& budget) {
    SpatialGrid& grid = *grid_;
    const std::size_t count = flock_->size();
    const std::size_t end = done_ + budget.take(count - done_);
    SpatialGrid::Box box = grid.cover_;
    std::size_t index = done_;
    for (; index < end; ++index, ++next_) {
        Creature& creature = *next_;
        grid.creatures_[index] = &creature;
        if (!isFinite(creature)) {
            grid.outside_.push_back(static_cast<std::uint32_t>(index));
            continue;
        }
        box.left = std::min(box.left, double(creature.x));
        box.right = std::max(box.right, double(creature.x));
        box.top = std::min(box.top, double(creature.y));
        box.bottom = std::max(box.bottom, double(creature.y));
    }
    grid.cover_ = box;
    done_ = index < count ? index : 0;
    return index == count;
}

// Along each axis the cells reach over the whole flock, but no further than the world and one
// extent around it, or the middle half of the flock and two of its widths around it, whichever
// reaches further. Where the flock lies within the first, nothing is ranked. Laid again within a
// frame, the middle half is that of the creatures still to step: every search is made from where
// one of them is, and those that stepped far away are left to the border cells.
bool GridLaying::rank(float Creature::*axis, double least, double most, float worldSide,
                      SpatialGrid::Span& span, WorkBudget& budget) {
    const double side = usableSide(worldSide);
    if (ranking_ == Ranking::Off) {
        const bool noneFinite = grid_->finiteCount() == 0;
        if (noneFinite || (least >= -side && most <= 2.0 * side)) {
            span = noneFinite ? SpatialGrid::Span{} : SpatialGrid::Span{least, most};
            return true;
        }
        ranking_ = Ranking::Filling;
        ranked_.clear();
        done_ = firstRanked_;
    }
    const std::size_t count = grid_->size();
    if (ranking_ == Ranking::Filling) {
        const std::size_t end = done_ + budget.take(count - done_);
        for (; done_ < end; ++done_) {
            const Creature& creature = grid_->creature(done_);
            if (isFinite(creature)) {
                ranked_.push_back(creature.*axis);
            }
        }
        if (done_ < count) {
            return false;
        }
        done_ = 0;
        if (ranked_.empty()) {
            // No creature still to step has a place: nothing asks the cells to be anywhere.
            ranking_ = Ranking::Off;
            span = SpatialGrid::Span{least, most};
            return true;
        }
        ranking_ = Ranking::Selecting;
        quartiles_.start(ranked_.size() / 4, ranked_.size() * 3 / 4);
    }
    if (!quartiles_.step(ranked_, budget)) {
        return false;
    }
    ranking_ = Ranking::Off;
    const double lower = double(quartiles_.lowerValue());
    const double upper = double(quartiles_.upperValue());
    const double spread = upper - lower;
    span = SpatialGrid::Span{std::max(least, std::min(-side, lower - 2.0 * spread)),
                             std::min(most, std::max(2.0 * side, upper + 2.0 * spread))};
    return true;
}

void GridLaying::layCells() {
    SpatialGrid& grid = *grid_;
    grid.left_ = across_.from;
    grid.top_ = down_.from;
    grid.extentX_ = across_.to - across_.from;
    grid.extentY_ = down_.to - down_.from;
    grid.layCells(cellsWanted_, preferredSide(countingRange_, grid.extentX_, grid.extentY_),
                  grid.extentX_, grid.extentY_);
    grid.runStart_.clear();
    grid.arrivalHead_.clear();
    grid.anyArrivals_ = false;
    grid.placesLeft_ = 0;
}

bool GridLaying::clearCells(WorkBudget& budget) {
    const std::size_t cells = grid_->cellCount();
    return growToward(grid_->runStart_, cells + 1, std::uint32_t(0), budget) &&
           growToward(grid_->arrivalHead_, cells, SpatialGrid::none, budget);
}

// A counting sort by cell: each cell first counts its creatures, then marks where its run ends,
// and the creatures are placed from the back of each run so that each mark ends at its run's
// start. Until its slot is known, slotOf_ holds each creature's cell. The creatures in no cell
// come last. The first creature is placed first, at its run's back: a run lies in falling flock
// order, so that a count that stops at its limit meets the creatures still to step before the
// places that those already stepped left.
bool GridLaying::count(WorkBudget& budget) {
    SpatialGrid& grid = *grid_;
    const std::size_t end = done_ + budget.take(grid.size() - done_);
    for (std::size_t index = done_; index < end; ++index) {
        const Creature& c = grid.creature(index);
        const std::uint32_t cell = isFinite(c) ? grid.cellOf(c.x, c.y) : SpatialGrid::none;
        grid.slotOf_[index] = cell;
        if (cell != SpatialGrid::none) {
            ++grid.runStart_[cell];
        }
    }
    done_ = end < grid.size() ? end : 0;
    runEnd_ = 0;
    return end == grid.size();
}

bool GridLaying::sum(WorkBudget& budget) {
    SpatialGrid& grid = *grid_;
    const std::size_t cells = grid.cellCount();
    const std::size_t end = done_ + budget.take(cells - done_);
    std::uint32_t runEnd = runEnd_;
    for (std::size_t cell = done_; cell < end; ++cell) {
        runEnd += grid.runStart_[cell];
        grid.runStart_[cell] = runEnd;
    }
    runEnd_ = runEnd;
    if (end < cells) {
        done_ = end;
        return false;
    }
    grid.runStart_[cells] = runEnd_;
    done_ = 0;
    outside_ = static_cast<std::uint32_t>(grid.size());
    return true;
}

bool GridLaying::place(WorkBudget& budget) {
    SpatialGrid& grid = *grid_;
    const std::size_t count = grid.size();
    const std::size_t end = done_ + budget.take(count - done_);
    std::uint32_t outside = outside_;
    for (std::size_t i = done_; i < end; ++i) {
        const std::uint32_t cell = grid.slotOf_[i];
        const std::uint32_t s = cell != SpatialGrid::none ? --grid.runStart_[cell] : --outside;
        const Creature& c = grid.creature(i);
        grid.slotOf_[i] = s;
        grid.slots_[s] =
            SpatialGrid::Slot{c.x, c.y, static_cast<std::uint32_t>(i), SpatialGrid::none};
        // Where the creature was filed, until it arrives in another cell.
        grid.arrivals_[i] = grid.slots_[s];
        grid.cellOfSlot_[s] = cell;
    }
    outside_ = outside;
    done_ = end;
    if (end < count) {
        return false;
    }
    grid.mostDrift_ = std::max(grid.cellWidth_, grid.cellHeight_) / 4.0;
    grid.drift_ = 0.0;
    return true;
}

void rebuildGrid(SpatialGrid& grid, Flock& flock, std::size_t cellsWanted, double countingRange,
                 float worldWidth, float worldHeight) {
    GridLaying laying;
    laying.makeRoom(grid, flock.size(), cellsWanted);
    laying.start(grid, flock, cellsWanted, countingRange, worldWidth, worldHeight);
    WorkBudget all = WorkBudget::unlimited();
    laying.step(all);
}

}  // namespace saver
