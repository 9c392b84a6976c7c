#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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
    // The place in push order of the other given out `rank`-th.
    std::size_t place(std::size_t rank) const { return given_[rank]; }

  private:
    std::vector<std::uint32_t> given_;
    std::size_t entries_ = 0;
};

}  // namespace saver
