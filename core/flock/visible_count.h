#pragma once

#include <cstddef>
#include <cstdint>

#include "flock/spatial_grid.h"
#include "flock/steering.h"

namespace saver {

// The mood of creature `self` of the grid: the mood its visible count gives, from only as many
// of the others in sight as can still change it. The count only grows with every other seen and
// the mood follows it in one direction, so the count stops once it reaches the mood that all
// the others would give; when no count can change the mood, nobody is measured.
Mood perceiveMood(const SpatialGrid& grid, std::size_t self);

// How many others creature `self` sees, counting no further than `limit`.
std::int32_t countVisible(const SpatialGrid& grid, std::size_t self, std::int32_t limit);

}  // namespace saver
