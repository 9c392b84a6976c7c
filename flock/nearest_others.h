#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "flock/position_mirror.h"

namespace saver {

// The most nearest others the quick pass keeps; a panicking creature that takes more is left to
// the neighbour queue.
inline constexpr std::size_t quickNeighbourLimit = 15;

// The others each creature found nearest in its previous pass, by flock index. A pass starts
// from them, so that hardly any other displaces a kept one on the way; which others they are
// never changes what the pass finds, only how fast.
class NearestHints {
  public:
    // Forgets every hint when the flock size changed; storage is taken only then.
    void fit(std::size_t flockSize);

    std::size_t count(std::size_t creature) const { return counts_[creature]; }
    const std::uint32_t* indices(std::size_t creature) const {
        return &indices_[creature * (quickNeighbourLimit + 1)];
    }
    void remember(std::size_t creature, const std::uint32_t* indices, std::size_t count);

  private:
    std::size_t flockSize_ = 0;
    std::vector<std::uint32_t> indices_;
    std::vector<std::uint8_t> counts_;
};

// What one pass over the mirror learns about one creature: how many others it sees and, when
// the order is beyond doubt, the flock indices of the others its neighbour queue would give
// first, nearest first.
struct NearestOthers {
    std::int32_t visibleCount = 0;
    bool exact = false;  // false: ties, NaN or too many wanted; only the queue can tell
    std::size_t count = 0;
    std::uint32_t index[quickNeighbourLimit] = {};
};

// Measures creature `self` of the mirror against every other, as perceiveFlock does, keeping
// the `wanted` nearest. The queue pops in non-decreasing distance, so when the wanted + 1
// nearest distances are all different and none is NaN, the first `wanted` and their order are
// exactly the queue's.
NearestOthers perceiveNearest(const PositionMirror& mirror, std::size_t self, std::size_t wanted,
                              NearestHints& hints);

}  // namespace saver
