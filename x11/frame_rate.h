#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace saver {

using SteadyClock = std::chrono::steady_clock;

// Frames counted and time spent making them since the shown rate was last taken.
struct FrameRateMeter {
    SteadyClock::time_point since{};
    int frames = 0;
    SteadyClock::duration busy{};  // drawing and waiting for the server, not the delay
};

// The lines shown over the frames, as XScreenSaver's hacks show them: "FPS: 39.4" and
// "Load: 1.6%", the share of the time the saver was busy rather than waiting.
std::vector<std::string> frameRateLines(int frames, double seconds, double busySeconds);

// Counts a frame that kept the saver busy for `busy`; once a second has passed since the last
// update, puts the new lines in `lines` and starts counting anew. Returns whether it did.
bool countFrame(FrameRateMeter& meter, SteadyClock::duration busy, SteadyClock::time_point now,
                std::vector<std::string>& lines);

}  // namespace saver
