// The frame rate and load shown over the frames when the fps option asks for them, counted
// over each second as XScreenSaver's hacks count theirs.
#include "frame_rate.h"

#include <cstdio>

namespace saver {

std::vector<std::string> frameRateLines(int frames, double seconds, double busySeconds) {
    char rate[32];
    char load[32];
    std::snprintf(rate, sizeof rate, "FPS: %.1f", double(frames) / seconds);
    std::snprintf(load, sizeof load, "Load: %.1f%%", 100.0 * busySeconds / seconds);
    return {rate, load};
}

bool countFrame(FrameRateMeter& meter, SteadyClock::duration busy, SteadyClock::time_point now,
                std::vector<std::string>& lines) {
    ++meter.frames;
    meter.busy += busy;
    const std::chrono::duration<double> elapsed = now - meter.since;
    if (elapsed.count() < 1.0) {
        return false;
    }
    const std::chrono::duration<double> busySeconds = meter.busy;
    // Dividing by the time really elapsed keeps a late update right: 40 frames in 1.25 s with 0.25
    // s busy give "FPS: 32.0" and "Load: 20.0%".
    lines = frameRateLines(meter.frames, elapsed.count(), busySeconds.count());
    meter = FrameRateMeter{now, 0, {}};
    return true;
}

}  // namespace saver
