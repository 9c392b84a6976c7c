#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "creatures/centroid_sum.h"
#include "creatures/work_budget.h"
#include "neighbours/blind_order.h"
#include "neighbours/candidate.h"
#include "neighbours/search_limits.h"
#include "neighbours/spatial_grid.h"

namespace saver {

// Finds the others a creature's neighbour queue would give first, nearest first, from the cells
// around it, when their order is beyond doubt. The queue pops in non-decreasing distance, so
// when every creature is finite and the wanted + 1 nearest distances all differ, the first
// `wanted` and their order are exactly the queue's. Where others tie, those found may stand in
// for the queue's where they sum to the same bits whichever order the queue gives them in: others
// on one spot, and a few on different spots among the wanted whose every order sums alike.
// Wherever a creature is not finite, or other ties could change the sum, the queue decides
// (frame design, claims 1 to 4).
//
// Each creature's wanted + 1 found at its last search are kept (up to a few dozen), as a start
// for its next: wherever the flock has gone since, those others are as many others no farther
// than the farthest of them is now, so the nearest lie within that distance. What was kept only
// ever bounds how far a search looks, never what it finds.
class NearestOthers {
  public:
    // Makes room for a flock of `count` that takes `wanted` nearest others, so that no search in
    // such a flock allocates. What a creature kept at its last search stays while the flock's
    // size and the number wanted do.
    void reserve(std::size_t count, std::size_t wanted);
    // reserve in steps: the room made without touching it (std::bad_alloc when memory does not
    // hold it), then what must be cleared or worked out a budget at a time, until prepareStep
    // returns true.
    void makeRoom(std::size_t count, std::size_t wanted);
    bool prepareStep(WorkBudget& budget);

    // Searches the cells around creature `self` ring by ring for its `wanted` nearest others,
    // until every other left out is provably farther than the last wanted one; for a creature
    // at NaN, takes them in the order its queue gives them. Returns false when the order is in
    // doubt: ties that could change the sum, or some creature that is not finite.
    bool find(const SpatialGrid& grid, std::size_t self, std::size_t wanted);

    // When creature `self` found its nearest others at its last search, measures in one pass
    // every other that can be nearer now than the farthest of those, and every other within
    // `range` (0 for none), and gives how many of these others are in sight. Returns false,
    // having counted nothing, when the creature has none kept, when it or they are not finite,
    // or when they now lie so far apart or among so many others that a look would not pay.
    bool lookAround(const SpatialGrid& grid, std::size_t self, double range, std::int32_t& visible);
    // After lookAround, the nearest others among those it measured, as find gives them.
    bool findAmongMeasured(const SpatialGrid& grid, std::size_t self, std::size_t wanted);
    // Drops what creature `self` kept, as it no longer takes its nearest.
    void forget(std::size_t self);

    // The flock index of the other of rank `rank`, nearest first, after a search that found: the
    // queue's, or one on the same spot.
    std::uint32_t index(std::size_t rank) const { return kept_[rank].index; }

  private:
    bool allDifferent(std::size_t count) const;
    // Whether the kept from `first` to `end` all lie on the very same spot.
    bool onOneSpot(const SpatialGrid& grid, std::size_t first, std::size_t end) const;
    // Whether the kept from `first` to `end`, which tie, add the same bits to the sum `before`
    // them in every order they can be taken in.
    bool everyOrderSumsAlike(const SpatialGrid& grid, const CentroidSum& before, std::size_t first,
                             std::size_t end) const;
    // Whether the first `wanted` of the `count` kept, every other as near as the last wanted
    // among them, sum to what the queue's first wanted sum to. The queue gives out every
    // distance in turn and only reorders those that tie: others on one spot add the same in any
    // order, and others on different spots may tie where each order sums alike, within the
    // wanted (frame design, claim 3).
    bool tiesSumAsTheQueues(const SpatialGrid& grid, std::size_t wanted, std::size_t count) const;
    // Whether the first `wanted` of the `count` kept, which `allDifferent` says whether the
    // first wanted + 1 distances all differ, sum as the queue's first do, as they do where every
    // creature is finite and ties cannot change the sum. If so, keeps them for the creature's
    // next look.
    bool keepIfTheQueuesOrder(const SpatialGrid& grid, std::size_t self, std::size_t wanted,
                              std::size_t count, bool allDifferent);
    // Searches the cells for the `least` nearest others, keeping up to `capacity` of those met;
    // returns how many it kept.
    std::size_t searchFor(const SpatialGrid& grid, std::size_t self, std::size_t least,
                          std::size_t capacity);
    // How many of the `count` kept, at least `least`, are nearer than every other left out,
    // searching for more where the kept tie to their last, which `count` then tells; 0 when
    // that is not known.
    std::size_t countSurelyNearest(const SpatialGrid& grid, std::size_t self, std::size_t least,
                                   std::size_t& count);
    // The largest square of a distance from creature `self` to the others it remembers, or
    // infinity where one is not finite.
    double rememberedBound(const SpatialGrid& grid, std::size_t self) const;
    // Keeps the first of the `count` kept for the creature's next look, the last of them the
    // one at `farther`: past all that had to be told apart, so that the look reaches past them.
    void remember(std::size_t self, std::size_t count, std::size_t farther);

    BlindOrder blind_;                 // the order of the others of a creature at NaN
    std::vector<Candidate> kept_;      // the nearest met, nearest first once a search is done
    std::vector<Candidate> measured_;  // what lookAround measured near enough to matter
    // Their keys for findAmongMeasured: the bits of each square with its place among the measured
    // last.
    std::vector<double> measuredKeys_;
    std::size_t measuredCount_ = 0;
    std::vector<std::uint32_t> lastFound_;  // each creature's others kept at its last search
    std::size_t lastFoundWidth_ = 0;        // how many a creature keeps, 0 for none
    std::size_t lastFoundRows_ = 0;         // the creatures they are kept for
};

}  // namespace saver
