#pragma once

#include <cstdint>
#include <vector>

namespace saver::fixture {

// Puts the process-wide simulation state where a fresh program would have it after loading
// the default set: defaults in use, an empty flock, and the tick counter fixed at `tick`.
void resetCoreState(std::uint32_t tick = 1000);

// Sets the value the fixed tick counter reports from now on.
void setTick(std::uint32_t tick);

// Makes the tick counter report `ticks` one per reading, in order, and the last one from then
// on, so that a test can tell which reading went where.
void setTickReadings(std::vector<std::uint32_t> ticks);

}  // namespace saver::fixture
