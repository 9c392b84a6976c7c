#pragma once

#include <cstddef>

#include "flock/nearest_others.h"
#include "flock/spatial_grid.h"

namespace saver {

// Whether the creatures in no cell leave the first `wanted` places of creature `self`'s
// neighbour queue to its `wanted` nearest finite others, nearest first, given that another
// finite other is farther than all of them.
//
// An other with an infinite coordinate is infinitely far, after every finite distance. One with
// a NaN coordinate is at a NaN distance, which no comparison of the queue's heap moves: it stays
// where it was pushed and hides everything below it. Outside the subtrees below such entries the
// heap keeps its order, and there the nearest leave it in turn. The search grants that only when
// it is sure: a NaN entry rises at most one level a pop (as the hole's chosen child, or as the
// last entry set into a leaf at most one level above), so in the pops that matter it cannot come
// to hide any of the wanted nearest, which only ever rise towards the root, as long as it starts
// that many levels below where its path and theirs part; and neither it nor they may be among
// the last entries, which a pop moves to another branch.
bool noneOutOfTurn(const SpatialGrid& grid, std::size_t self,
                   const NearestOthers::Candidate* nearest, std::size_t wanted);

}  // namespace saver
