#pragma once

#include <windows.h>

namespace saver {

// One saver run: full screen without a parent, else a disabled child filling `parent`.
// Returns the quit code of its loop, or 0 when the window cannot be created.
int runSaver(HINSTANCE instance, HWND parent);

LRESULT CALLBACK saverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace saver
