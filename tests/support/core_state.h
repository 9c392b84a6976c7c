#pragma once

#include <cstdint>

namespace saver::fixture {

// Puts the process-wide simulation state where a fresh program would have it after loading
// the default set: defaults in use, an empty flock, and the tick counter fixed at `tick`.
void resetCoreState(std::uint32_t tick = 1000);

// Sets the value the fixed tick counter reports from now on.
void setTick(std::uint32_t tick);

}  // namespace saver::fixture
