// The Windows saver's clock for the core: the system tick counter, in milliseconds.
#include "system_clock.h"

#include <windows.h>

namespace saver {

std::uint32_t systemTickCount() {
    return GetTickCount();
}

}  // namespace saver
