#pragma once

#include <X11/Xlib.h>

#include <string>

#include "frame_rate.h"
#include "pixmap_buffer.h"
#include "saver_settings.h"

namespace saver {

// One run of the saver on one window, the X counterpart of the Windows saver window.
struct SaverRun {
    bool ownWindow = false;  // made by the run, which ends on q, Escape or the close button
    Atom deleteWindow = 0;
    PixmapBuffer buffer;
    bool showFps = false;
    FrameRateMeter frameRate;
};

// Sets the world up for the window's size, brings the flock to the configured size and makes
// the drawing objects. Returns why it could not, else empty.
std::string startSaverRun(SaverRun& run, Display* display, Window window);

// One frame of the flock, drawn and presented to the window.
void runSaverFrame(SaverRun& run);

// Handles one event; false when it ends the run.
bool handleSaverEvent(SaverRun& run, XEvent& event);

void endSaverRun(SaverRun& run);

// The whole life of the program after its options: opens the display, draws until the run
// ends, and returns the exit code, after one line on standard error when it failed.
int runSaver(const SaverOptions& options);

}  // namespace saver
