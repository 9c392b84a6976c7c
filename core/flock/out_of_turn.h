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
// a NaN coordinate is at a NaN distance, which no comparison of the queue's heap moves past: it
// stays where it was pushed and hides everything below it. Outside the subtrees below such
// entries the heap keeps its order, and there the nearest leave it in turn. A NaN entry rises at
// most one level a pop, as the hole's chosen child, while the wanted nearest only ever rise
// toward the root; so it cannot come to hide any of them in the pops that matter as long as it
// starts more levels below where its path and theirs part than there are such pops. Neither it
// nor they may be among the last entries, which a pop moves over to another branch.
bool noneOutOfTurn(const SpatialGrid& grid, std::size_t self,
                   const NearestOthers::Candidate* nearest, std::size_t wanted);

}  // namespace saver
