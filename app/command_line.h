#pragma once

#include <cstdint>

namespace saver {

enum class SaverAction {
    Configure,       // no switch: the configuration dialog without an owner
    ConfigureOwned,  // c: the dialog owned by the foreground window
    Password,        // a: passwords are not supported
    Preview,         // p: a saver run inside the given window (none: full screen, cursor shown)
    FullScreen,      // s: a full-screen saver run with the cursor hidden
    Unexpected,      // anything else after a switch character
};

struct CommandLine {
    SaverAction action;
    std::uint32_t window;  // the handle for Preview, 0 otherwise
};

// Reads the command-line tail the system passes to the GUI entry.
CommandLine readCommandLine(const char* tail);

}  // namespace saver
