#pragma once

#include <cstdint>

namespace saver {

// The system tick counter in milliseconds, the clock the core's frames run by.
std::uint32_t systemTickCount();

}  // namespace saver
