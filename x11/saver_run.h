#pragma once

#include <X11/Xlib.h>

#include <string>

#include "flock/frame_run.h"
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
    FlockBuild flockBuild;
};

// Sets the world up for the window's size and makes the drawing objects; the flock is made by
// the run's first steps. Returns why it could not, else empty.
std::string startSaverRun(SaverRun& run, Display* display, Window window);

// One short step of the run: a batch of the flock's making (the flock then fitted to memory, and
// a line on standard error when it had to be cut), or a batch of the frame in progress, which
// the frame's last batch presents to the window. Returns true when the step ended a frame, shown
// or left out for want of memory.
bool stepSaverRun(SaverRun& run);

// The flock made whole, then one frame of it, drawn and presented to the window.
void runSaverFrame(SaverRun& run);

// Handles one event; false when it ends the run.
bool handleSaverEvent(SaverRun& run, XEvent& event);

void endSaverRun(SaverRun& run);

// The whole life of the program after its options: opens the display, draws until the run
// ends, and returns the exit code, after one line on standard error when it failed.
int runSaver(const SaverOptions& options);

}  // namespace saver
