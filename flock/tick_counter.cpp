/*
 * Reads milliseconds from GetTickCount on Windows and from steady_clock elsewhere.
 */
#include "flock/tick_counter.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#endif

namespace saver {

TickSource tickCount = platformTickCount;

#ifdef _WIN32
std::uint32_t platformTickCount() {
    return GetTickCount();
}
#else
std::uint32_t platformTickCount() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    // Keeping the low 32 bits makes this count wrap at 2^32 too.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}
#endif

}  // namespace saver
