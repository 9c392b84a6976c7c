#pragma once

#include <cstdint>

#include "config/parameter_set.h"
#include "creatures/centroid_sum.h"
#include "creatures/creature.h"
#include "creatures/mood.h"
#include "neighbours/neighbour_queue.h"

namespace saver {

// How many of `available` others a panicking creature takes: consideredNumber, at most all of
// them, and none when the parameter is 0 or less.
std::int32_t neighboursToTake(std::size_t available);

// Sets the creature's turn rate for its mood and returns the speed the mood asks for. In Panic
// it takes its nearest others from the queue; in Crowd it draws one random number.
float steerCreature(Creature& creature, Mood mood, NeighbourQueue& queue);

// The same with the Panic neighbours already summed; `nearest` is ignored in the other moods.
float steerCreature(Creature& creature, Mood mood, const CentroidSum& nearest);

// The turn from `heading` to `bearing`, brought into [-pi, pi] by at most one turn each way.
double headingError(double bearing, float heading);

}  // namespace saver
