#pragma once

#include <X11/Xlib.h>

#include <string>

namespace saver {

// What may end a run from outside: SIGTERM (which XScreenSaver sends) or SIGINT, and an X error.
// An error about a window or drawable means the window went away, the ordinary end of a run
// inside a window that someone else owns; any other error is a failure.
void watchForEnding();

bool endRequested();
bool windowVanished();

// The text of the first error that was not about a vanished window, or empty.
const std::string& failingXError();

}  // namespace saver
