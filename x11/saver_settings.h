#pragma once

// What the command line of the X11 saver sets: where it draws, the own window's geometry and
// names, and the flock's parameters. Read by the option table's actions and by the run.
#include <cstdint>
#include <string>

#include "config/parameter_set.h"

namespace saver {

// Where the saver draws: a top-level window of its own, the window XScreenSaver names (else the
// root window), or a given window.
enum class DrawingPlace { OwnWindow, Root, GivenWindow };

inline constexpr std::uint32_t defaultDelayMicroseconds = 10000;
inline constexpr char programName[] = "flocksaver";
inline constexpr unsigned defaultOwnWidth = 800;
inline constexpr unsigned defaultOwnHeight = 600;
inline constexpr char defaultOwnTitle[] = "Flock";

// The place and size asked for the own window with -geometry, as XParseGeometry reads it.
struct OwnGeometry {
    int mask = 0;  // which of the values were given, and XNegative or YNegative
    int left = 0;
    int top = 0;
    unsigned width = 0;
    unsigned height = 0;
};

struct SaverOptions {
    DrawingPlace place = DrawingPlace::OwnWindow;
    unsigned long window = 0;  // the given window's id
    std::uint32_t delayMicroseconds = defaultDelayMicroseconds;
    bool showFps = false;
    bool showHelp = false;
    bool synchronous = false;  // -sync: every request waits for the server, to find a fault
    std::string displayName;   // empty for $DISPLAY
    OwnGeometry geometry;
    std::string title = defaultOwnTitle;     // of the own window
    std::string resourceName = programName;  // the own window's WM_CLASS name, as Xt's -name
    bool iconic = false;                     // the own window starts as an icon
    bool showVersion = false;
    bool listSets = false;   // list the sets of the --config file instead of a run
    std::string configPath;  // the file --config read, empty for none
    ParameterSet parameters{};
};

}  // namespace saver
