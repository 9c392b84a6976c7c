#pragma once

#include <cstdint>

#include "creatures/creature.h"
#include "creatures/distance.h"
#include "neighbours/neighbour_queue.h"

namespace saver {

// Empties `queue`, pushes every other creature of the flock onto it in flock order and returns
// how many of them are strictly nearer than the visibility range.
std::int32_t perceiveFlock(const Creature& creature, NeighbourQueue& queue);

}  // namespace saver
