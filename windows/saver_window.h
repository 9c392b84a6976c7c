#pragma once

#include <windows.h>

#include <cstdint>

namespace saver {

// One saver run: full screen without a parent, else a disabled child filling `parent`.
// Returns the quit code of its loop, or 0 when the window cannot be created.
int runSaver(HINSTANCE instance, HWND parent);

// The two steps before a run's loop, for callers that drive the window's frames themselves:
// the window class (registered once per process), and the window, full screen without a
// parent, else a disabled child filling `parent`.
void registerSaverClass(HINSTANCE instance);
HWND createSaverWindow(HINSTANCE instance, HWND parent);

LRESULT CALLBACK saverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Mouse moves still to be ignored in this run: the first two after creation come from the
// window appearing under the cursor, not from the user.
extern std::int32_t mouseMovesToIgnore;

}  // namespace saver
