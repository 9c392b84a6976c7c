#pragma once

#include <cstdint>

#include "creatures/creature.h"

namespace saver {

// The unit vector of a creature's heading scaled by 0.005, drawn as its tail.
struct StepVector {
    float stepX;
    float stepY;
};

// Advances one creature by `dt` milliseconds: speed toward `targetSpeed`, turn, move, and turn
// back toward the inside at the walls. Returns the step vector from before any reflection.
StepVector moveCreature(Creature& creature, float targetSpeed, std::uint32_t dt);

// Turns the heading of a creature beyond an edge back toward the inside; changes only heading.
void reflectAtWalls(Creature& creature);

}  // namespace saver
