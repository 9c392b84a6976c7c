#pragma once

#include <X11/Xlib.h>

#include <string>

namespace saver {

// What may end a run from outside: SIGTERM (which XScreenSaver sends) or SIGINT, and an X error.
// An error about a window or drawable means the window went away, the ordinary end of a run
// inside a window that someone else owns; any other error is a failure.
void watchForEnding();

bool endRequested();

// After the run's clean-up: ends the process by the signal that ended the run, with the
// signal's default action, so that whoever sent it sees the process killed by it, as stock
// hacks are. Returns when no signal came.
void endByCaughtSignal();
bool windowVanished();

// The text of the first error that was not about a vanished window, or empty.
const std::string& failingXError();

}  // namespace saver
