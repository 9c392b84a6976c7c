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

// The command-line tail as the system's C runtime hands it to the GUI entry: what follows the
// program name (a quoted name ends after its closing quote, an unquoted one at its first byte of
// 0x20 or less) and the bytes 0x01 to 0x20 after it. Bytes compare as unsigned, so a name or a
// tail with bytes of 0x80 and more is cut where that runtime cuts it.
const char* commandLineTail(const char* commandLine);

// Reads the command-line tail the system passes to the GUI entry.
CommandLine readCommandLine(const char* tail);

}  // namespace saver
