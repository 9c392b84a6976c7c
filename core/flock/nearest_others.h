#pragma once

#include <cstddef>
#include <cstdint>

#include "flock/spatial_grid.h"

namespace saver {

// The most nearest others the search keeps; a panicking creature that takes more is left to
// the neighbour queue.
inline constexpr std::size_t quickNeighbourLimit = 15;

// What the search learns about one creature: when the order is beyond doubt, the flock indices
// of the others its neighbour queue would give first, nearest first.
struct NearestOthers {
    bool exact = false;  // false: ties, a coordinate not finite or too many wanted
    std::size_t count = 0;
    std::uint32_t index[quickNeighbourLimit] = {};
};

// Searches the cells around creature `self` ring by ring for the `wanted` nearest others, until
// every other left out is provably farther than the last wanted one. The queue pops in
// non-decreasing distance, so when the wanted + 1 nearest distances are all different and none
// is NaN, the first `wanted` and their order are exactly the queue's.
NearestOthers findNearest(const SpatialGrid& grid, std::size_t self, std::size_t wanted);

}  // namespace saver
