// The X11 saver's clock for the core: the monotonic clock in milliseconds, which a change of
// the system's time of day cannot move.
#include "monotonic_clock.h"

#include <chrono>

namespace saver {

std::uint32_t monotonicTickCount() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

}  // namespace saver
