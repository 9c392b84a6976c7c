#pragma once

#include <cstdint>

namespace saver {

// Milliseconds of the system tick counter, wrapping at 2^32. Tests replace the source to fix
// the time; the program uses the platform's counter.
using TickSource = std::uint32_t (*)();
extern TickSource tickCount;

std::uint32_t platformTickCount();

}  // namespace saver
