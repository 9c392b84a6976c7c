#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "creatures/work_budget.h"
#include "neighbours/fixed_step_heap.h"

namespace saver {

// The order in which the neighbour queue of a creature at NaN gives its others out. Every
// distance from it is NaN, which no comparison of the queue's heap moves past: a push leaves each
// entry where it is pushed, and a pop's hole always takes the right child and leaves the former
// last entry where the hole ends. So the order is the heap's own, the same for every creature at
// NaN of a flock of a size (frame design, claim 5).
class BlindOrder {
  public:
    // Works out the first `wanted` places given out of a queue of `entries`, unless known.
    void prepare(std::size_t entries, std::size_t wanted);
    // prepare in steps: the room made without touching it (std::bad_alloc when memory does not
    // hold it), then the queue filled and emptied a budget of entries at a time, until
    // prepareStep returns true.
    void makeRoom(std::size_t entries, std::size_t wanted);
    bool prepareStep(WorkBudget& budget);
    // The place in push order of the other given out `rank`-th.
    std::size_t place(std::size_t rank) const { return given_[rank]; }

  private:
    // Every distance from a creature at NaN is NaN, which is less than nothing.
    struct NoneLess {
        bool operator()(std::uint32_t, std::uint32_t) const { return false; }
    };
    static constexpr std::size_t unknown = SIZE_MAX;

    std::vector<std::uint32_t> given_;
    std::size_t entries_ = 0;  // the queue's size the order is known for, or unknown
    // While the order is worked out: the queue, of the size and giving out the number wanted.
    FixedStepHeap<std::uint32_t, NoneLess> heap_;
    std::size_t entriesWanted_ = 0;
    std::size_t placesWanted_ = 0;
    std::size_t pushed_ = 0;
};

}  // namespace saver
