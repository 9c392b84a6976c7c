#pragma once

#include <windows.h>

namespace saver {

// One frame of the flock drawn into the back buffer and presented to `window`.
void runFrame(HWND window);

}  // namespace saver
