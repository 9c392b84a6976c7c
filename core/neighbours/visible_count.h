#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "creatures/distance.h"
#include "creatures/mood.h"
#include "creatures/work_budget.h"
#include "neighbours/spatial_grid.h"

namespace saver {

// Whether the mood of creature `self` of the grid is told without measuring anyone, and if so
// sets `mood` to it: when no count can change the mood, when the creature sees nobody (its range
// is not positive or it is not finite), or when the range reaches past every finite other. (A
// frame asks it for every creature; an optional mood would be handed back through memory in
// two parts and read in one, which stalls.)
bool moodUnmeasured(const SpatialGrid& grid, std::size_t self, Mood& mood);

// Tells the moods of creatures that moodUnmeasured cannot tell, by counting others in sight.
class VisibleCounter {
  public:
    // Makes room for a flock of `count` under the current parameters, without touching it, so
    // that no count in such a flock allocates. What a creature kept stays while the flock's size
    // and the limit do; else prepareStep clears it, a budget of creatures at a time, and returns
    // true once it has.
    void makeRoom(std::size_t count);
    bool prepareStep(WorkBudget& budget);

    // The mood of creature `self` of the grid: the mood its visible count gives, from only as
    // many of the others in sight as can still change it. The count only grows with every other
    // seen and the mood follows it in one direction, so the count stops once it reaches the
    // mood that all the others would give (frame design, claim 9).
    //
    // Where that limit is 16 or less, the others seen when a creature's count last reached it
    // are kept: while they are all still in sight, as many others are, and the count reaches the
    // limit again without a pass over the cells.
    Mood countedMood(const SpatialGrid& grid, std::size_t self);

  private:
    bool seenStillInSight(const SpatialGrid& grid, std::size_t self) const;

    std::vector<std::uint32_t> seen_;  // each creature's others seen as its count reached the limit
    std::size_t width_ = 0;            // the limit when they are kept, 0 for none
    std::size_t rows_ = 0;             // the creatures they are kept for
};

// Whether another creature whose square of distance is `square` is in sight, its distance rounded
// as the plain steps round it below `range`, with `squares` the range's bounds; a place left at NaN
// is no nearer than anything. Only a square near the range's own needs its root to tell: one no
// farther from the middle of the bounds than they lie apart, a single comparison that nearly
// always fails, so that the rest take no branch on whether they are in sight, which in a look or
// a count turns either way at random.
inline bool inSight(double square, const SquaredBounds& squares, double range) {
    const double middle = 0.5 * (squares.sure + squares.beyond);
    if (std::fabs(square - middle) < squares.beyond - squares.sure) [[unlikely]] {
        return std::sqrt(square) < range;
    }
    return square < squares.sure;
}

}  // namespace saver
