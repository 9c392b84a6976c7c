#pragma once

#include <cstddef>

#include "flock/nearest_others.h"
#include "flock/spatial_grid.h"

namespace saver {

// Puts the first `taken` of `nearest`, the `count` nearest others of creature `self` in order of
// distance, into the order in which its neighbour queue gives them out, equal distances
// included; returns false, leaving them, when some other is at NaN. Every other must be farther
// than all of them.
//
// Such nearest others move through the queue's heap as if every farther entry were infinitely
// far: they pass every farther one going up and never pass a nearer one, and a pop only moves
// farther entries about below where it leaves the nearer. So the heap is worked through for them
// alone, placed where the queue pushes them, with every other place taken as farther. An entry
// at NaN moves by other rules and is left to the queue.
bool orderAsTheQueue(const SpatialGrid& grid, std::size_t self, NearestOthers::Candidate* nearest,
                     std::size_t count, std::size_t taken);

}  // namespace saver
