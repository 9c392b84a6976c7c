#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "flock/spatial_grid.h"

namespace saver {

// Finds the others a creature's neighbour queue would give first, nearest first, from the cells
// around it, when their order is beyond doubt. The queue pops in non-decreasing distance, so
// when the wanted + 1 nearest distances all differ and no other can leave the queue out of turn,
// the first `wanted` and their order are exactly the queue's.
class NearestOthers {
  public:
    // Makes room for a flock of `count`, so that no search in such a flock allocates.
    void reserve(std::size_t count) { kept_.reserve(count + 1); }

    // Searches the cells around creature `self` ring by ring for its `wanted` nearest others,
    // until every other left out is provably farther than the last wanted one. Returns false
    // when the order is in doubt: kept distances tie, the creature itself is not finite, or
    // others that are not finite could come out of the queue before the nearest.
    bool find(const SpatialGrid& grid, std::size_t self, std::size_t wanted);

    // The flock index of the other of rank `rank`, nearest first, after a search that found.
    std::uint32_t index(std::size_t rank) const { return kept_[rank].index; }

    struct Candidate {
        double square;
        std::uint32_t index;
    };

  private:
    bool allDifferent(std::size_t count) const;

    std::vector<Candidate> kept_;  // the nearest met, nearest first once a search is done
};

}  // namespace saver
