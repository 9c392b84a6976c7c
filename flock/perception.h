#pragma once

#include <cmath>
#include <cstdint>

#include "flock/creature.h"
#include "flock/neighbour_queue.h"

namespace saver {

// The distance from a creature at (x, y) to one at (otherX, otherY), in double precision.
inline double perceivedDistance(float x, float y, float otherX, float otherY) {
    const double dx = double(x) - double(otherX);
    const double dy = double(y) - double(otherY);
    return std::sqrt(dx * dx + dy * dy);
}

// Empties `queue`, pushes every other creature of the flock onto it in flock order and returns
// how many of them are strictly nearer than the visibility range.
std::int32_t perceiveFlock(const Creature& creature, NeighbourQueue& queue);

}  // namespace saver
