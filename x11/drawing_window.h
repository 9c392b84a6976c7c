#pragma once

#include <X11/Xlib.h>

#include "saver_settings.h"

namespace saver {

// The window the options ask to draw on, or none after one line on standard error that tells
// why there is none. `ownWindow` tells whether the run made it (and ends with it), and
// `deleteWindow` is then the atom of the window manager's close request.
struct DrawingWindow {
    Window window = 0;
    bool ownWindow = false;
    Atom deleteWindow = 0;
};
DrawingWindow chooseDrawingWindow(Display* display, const SaverOptions& options);

// What a desktop that covers the root with a window of its own advertises in __SWM_VROOT on
// that window, as XScreenSaver's hacks look for it; else the screen's root window.
Window virtualRoot(Display* display, int screen);

}  // namespace saver
