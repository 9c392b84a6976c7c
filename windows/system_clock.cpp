/*
 * Reads the system's 32-bit millisecond count, which wraps to zero after about 49.7 days.
 */
#include "system_clock.h"

#include <windows.h>

namespace saver {

std::uint32_t systemTickCount() {
    return GetTickCount();
}

}  // namespace saver
