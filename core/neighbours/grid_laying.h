#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "creatures/creature.h"
#include "creatures/flock.h"
#include "creatures/work_budget.h"
#include "neighbours/rank_selection.h"
#include "neighbours/spatial_grid.h"

namespace saver {

// The laying of a SpatialGrid over the flock as it stands, done a budget of work at a time, so
// that the frame of a flock of millions begins while the front end keeps answering. Each stage
// is a pass over the creatures or the cells: the grid's storage grows to the flock's size, so
// that fresh memory is first touched a batch at a time; the creatures are taken; where a few
// lie far out, the middle half of the flock is found along each axis; the cells are laid,
// counted and the creatures sorted into them. The grid is read only once the laying is done;
// meanwhile the flock stays as it is.
class GridLaying {
  public:
    // Makes room in `grid` for a flock of `count` in `cellsWanted` cells, without touching it:
    // std::bad_alloc when memory does not hold it.
    void makeRoom(SpatialGrid& grid, std::size_t count, std::size_t cellsWanted);
    // Begins laying `grid`, which has room for it, over the flock as SpatialGrid describes.
    void start(SpatialGrid& grid, Flock& flock, std::size_t cellsWanted, double countingRange,
               float worldWidth, float worldHeight);
    // Begins laying the grid again, as the last start did, over the flock as it stands now, part
    // way through a frame whose creatures from `firstUnstepped` on are still to step.
    void restart(std::size_t firstUnstepped);
    // Goes on for as much as `budget` allows; returns true once the grid is laid.
    bool step(WorkBudget& budget);

  private:
    // In the order they are gone through.
    enum class Stage { Grow, Take, RankAcross, RankDown, Lay, ClearCells, Count, Sum, Place, Done };

    bool stepStage(WorkBudget& budget);

    bool grow(WorkBudget& budget);
    bool take(WorkBudget& budget);
    bool rank(float Creature::*axis, double least, double most, float worldSide,
              SpatialGrid::Span& span, WorkBudget& budget);
    void layCells();
    bool clearCells(WorkBudget& budget);
    bool count(WorkBudget& budget);
    bool sum(WorkBudget& budget);
    bool place(WorkBudget& budget);

    SpatialGrid* grid_ = nullptr;
    Flock* flock_ = nullptr;
    std::size_t cellsWanted_ = 0;
    double countingRange_ = 0.0;
    float worldWidth_ = 0.0f;
    float worldHeight_ = 0.0f;

    Stage stage_ = Stage::Done;
    std::size_t done_ = 0;  // the creatures or cells the stage has been through
    Flock::iterator next_;  // the first creature not yet taken
    SpatialGrid::Span across_{};
    SpatialGrid::Span down_{};
    // Positions along one axis and their quartiles, where a few far out would stretch the cells.
    std::vector<float> ranked_;
    enum class Ranking { Off, Filling, Selecting };
    Ranking ranking_ = Ranking::Off;
    RankSelection quartiles_;
    std::uint32_t runEnd_ = 0;     // where the run of the cell being summed ends
    std::uint32_t outside_ = 0;    // the first slot given to a creature in no cell
    std::size_t firstRanked_ = 0;  // the first creature whose position the ranking takes
};

// Lays `grid` over `flock` at once.
void rebuildGrid(SpatialGrid& grid, Flock& flock, std::size_t cellsWanted, double countingRange,
                 float worldWidth, float worldHeight);

}  // namespace saver
