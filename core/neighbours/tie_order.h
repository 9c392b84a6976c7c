#pragma once

#include <cstddef>

#include "neighbours/candidate.h"
#include "neighbours/spatial_grid.h"

namespace saver {

// Puts the first `taken` of `nearest`, the `count` nearest others of creature `self` in order of
// distance, into the order in which its neighbour queue gives them out, equal distances and
// entries at NaN included; returns false, leaving them, when that order cannot be told. Every
// other must be farther than all of them.
//
// Such nearest others move through the queue's heap as if every farther entry were infinitely
// far: they pass every farther one going up and never pass a nearer one. An entry at NaN is
// passed by none and never rises as it is pushed, and comes up a level where a pop's hole
// passes it as the right child, or as a left child whose sibling is past the heap's end. So the
// heap is followed for the nearest and those at NaN alone, each placed where the queue pushes it,
// with every other place taken as farther. Which of two farther entries is the nearer is not known:
// a pop whose hole reaches two of them may take any way down through them, so every heap those
// ways may leave is followed, up to a few, and the order is told where they all give the same.
bool orderAsTheQueue(const SpatialGrid& grid, std::size_t self, Candidate* nearest,
                     std::size_t count, std::size_t taken);

}  // namespace saver
