#pragma once

#include <cstddef>
#include <cstdint>

#include "creatures/creature.h"
#include "creatures/flock.h"
#include "creatures/mood.h"
#include "creatures/work_budget.h"
#include "neighbours/grid_laying.h"
#include "neighbours/nearest_others.h"
#include "neighbours/spatial_grid.h"
#include "neighbours/visible_count.h"

namespace saver {

// The neighbour search: what the frame step asks of it instead of filling a creature's neighbour
// queue with the whole flock, with the same results to the bit. Why each answer is the queue's
// is argued in docs/frame-design.md, whose claims the code cites by number.
//
// Words used throughout the search:
// - the others: the creatures of the flock other than the one perceiving.
// - in sight: nearer than the visibility range, the distance rounded as the plain steps round it.
// - the queue: the plain steps' neighbour queue, a heap of every other by distance; the search
//   gives what it would give first, or says that the queue must decide.
// - a cell: a square of the grid laid over the flock; a ring: the cells at one distance in cells
//   around a creature's own.
// - kept: the nearest others a search holds, nearest first; remembered, those a creature kept
//   at its last search, which bound its next.
// - a look: one pass over the cells near what a creature remembered, which counts those in sight
//   and measures those that can be its nearest now.
// - at NaN: with a coordinate that is not a number, which no comparison orders.
class NeighbourSearch {
  public:
    // Makes room for a flock of `count`, each taking `wanted` nearest others when it panics,
    // without touching it. Throws std::bad_alloc when memory runs out.
    void makeRoom(std::size_t count, std::size_t wanted);
    // Makes room for the flock as it stands and begins laying the grid over it; moods are
    // counted within `countingRange`, 0 where no count can change one. Throws std::bad_alloc
    // when memory runs out. Then prepareStep goes on for as much as `budget` allows, and
    // returns true once the search can be asked; the flock stays as it is meanwhile.
    void startPreparing(Flock& flock, std::size_t wanted, double countingRange, float worldWidth,
                        float worldHeight);
    bool prepareStep(WorkBudget& budget);

    std::size_t size() const { return grid_.size(); }
    Creature& creature(std::size_t index) const { return grid_.creature(index); }

    // The mood of creature `index`, from as few others as tell it.
    Mood moodOf(std::size_t index);
    // After moodOf gave Panic for creature `index`: finds its wanted nearest others as the queue
    // gives them, or returns false when the queue must decide.
    bool findNearest(std::size_t index);
    // The flock index of the other of rank `rank`, nearest first, after findNearest found.
    std::uint32_t nearest(std::size_t rank) const { return nearest_.index(rank); }

    // Takes the place of creature `index` again after it moved.
    void moved(std::size_t index) { grid_.move(index); }
    // How many creatures have left their place in the grid since it was laid.
    std::size_t placesLeft() const { return grid_.placesLeft(); }
    // Begins laying the grid again over the flock as it stands, part way through a frame whose
    // creatures from `firstUnstepped` on are still to step; prepareStep goes on with it, and the
    // search is asked again once it returns true.
    void startLayingAgain(std::size_t firstUnstepped) { laying_.restart(firstUnstepped); }

  private:
    SpatialGrid grid_;
    GridLaying laying_;
    VisibleCounter counter_;
    NearestOthers nearest_;
    std::size_t wanted_ = 0;
    // Whether moodOf looked around the creature, so that its nearest come from the look.
    bool measuredAround_ = false;
};

}  // namespace saver
