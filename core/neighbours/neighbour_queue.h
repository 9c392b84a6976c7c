#pragma once

#include "creatures/creature.h"
#include "neighbours/fixed_step_heap.h"

namespace saver {

struct NeighbourEntry {
    const Creature* creature;  // another creature of the flock, not owned
    float distance;            // to the perceiving creature, rounded to single precision
};

struct NearerEntry {
    bool operator()(const NeighbourEntry& a, const NeighbourEntry& b) const {
        return a.distance < b.distance;
    }
};

// The plain steps' queue of a creature's others, whose top is the nearest; equally distant
// entries, and those at NaN, which compare as no nearer than anything, come out in its fixed
// order.
using NeighbourQueue = FixedStepHeap<NeighbourEntry, NearerEntry>;

}  // namespace saver
