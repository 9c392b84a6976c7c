#pragma once

#include <cstdint>

namespace saver {

// Milliseconds of the front end's tick counter, wrapping at 2^32. The core reads no clock of its
// own: the front end sets this before the first run, and tests set it to fix the time.
using TickSource = std::uint32_t (*)();
extern TickSource tickCount;

}  // namespace saver
