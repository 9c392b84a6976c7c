#pragma once

#include <cstddef>

#include "neighbours/candidate.h"
#include "neighbours/spatial_grid.h"

namespace saver {

// What the nearest others tell of the first places of a creature's neighbour queue.
enum class QueueFront {
    nearestInTurn,  // the wanted nearest that no entry at NaN hides come first, nearest first
    tooFewInSight,  // fewer than wanted are not hidden: farther ones come out among the first
    inDoubt,        // only the queue's heap can tell
};

// Tells the first `wanted` places of creature `self`'s neighbour queue from `nearest`, its
// `count` nearest finite others in order of distance, every other farther than all of them.
// When they are the nearest in turn, puts those first, nearest first, the others after.
//
// An other with an infinite coordinate is infinitely far, after every finite distance. One with
// a NaN coordinate is at a NaN distance, which no comparison of the queue's heap moves past: it
// stays where it was pushed and hides everything below it for good. Outside the subtrees below
// such entries the heap keeps its order, and there the nearest leave it in turn. An entry at
// NaN rises only as a right child, one level a pop at most, as the hole's chosen child, and then
// hides what its sibling holds too; the wanted nearest only ever rise toward the root. So it
// cannot come to hide any of them in the pops that matter as long as at most one is pushed
// below the highest place it can reach: that one passes every farther entry on its way up to
// there, while the entry at NaN keeps every pop's hole out of the subtrees beside it until it
// rises and hides them. Neither it, they nor an entry it hides may be among the last entries,
// which a pop moves over to another branch.
QueueFront frontOfQueue(const SpatialGrid& grid, std::size_t self, Candidate* nearest,
                        std::size_t count, std::size_t wanted);

}  // namespace saver
