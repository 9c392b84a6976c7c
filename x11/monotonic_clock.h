#pragma once

#include <cstdint>

namespace saver {

// Milliseconds of the system's monotonic clock, wrapping at 2^32: the clock the frames run by.
std::uint32_t monotonicTickCount();

}  // namespace saver
