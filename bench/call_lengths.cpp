// The longest a front end waits between two looks for what ends the run: the longest single call
// of the flock's build (stepFlockBuild) and of a frame stepped in batches (stepFrameBatch), for
// a flock of the size given, with the default parameters and the real clock.
//
//     call_lengths CREATURES [FRAMES]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "flock/frame_run.h"
#include "flock/tick_counter.h"
#include "flock/world.h"
#include "support/recording_target.h"

namespace saver {
namespace {

using Clock = std::chrono::steady_clock;

std::uint32_t readClock() {
    static const Clock::time_point start = Clock::now();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The calls of one stretch of work: how many, the longest, and all of them together.
struct Calls {
    long count = 0;
    double longest = 0.0;
    double total = 0.0;

    void add(double milliseconds) {
        ++count;
        longest = milliseconds > longest ? milliseconds : longest;
        total += milliseconds;
    }
    void print(const char* what) const {
        std::printf("%-12s %8ld calls  longest %9.3f ms  in all %10.1f ms\n", what, count, longest,
                    total);
    }
};

// What memory must keep beside the flock, as a front end asks.
constexpr std::size_t spareBytes = std::size_t(64) << 20;

}  // namespace
}  // namespace saver

int main(int argc, char** argv) {
    using namespace saver;
    if (argc < 2) {
        std::fprintf(stderr, "usage: call_lengths CREATURES [FRAMES]\n");
        return 2;
    }
    const long creatures = std::atol(argv[1]);
    const int frames = argc > 2 ? std::atoi(argv[2]) : 3;
    tickCount = readClock;
    applyDefaultParameters(currentParameters);
    currentParameters.totalNumber = static_cast<std::int32_t>(creatures);
    setUpWorld(1024, 768);

    Calls build;
    FlockBuild flockBuild;
    for (bool fitted = false; !fitted;) {
        const Clock::time_point start = Clock::now();
        fitted = stepFlockBuild(flockBuild, spareBytes);
        build.add(millisecondsSince(start));
    }
    std::printf("flock of %zu\n", flock.size());
    build.print("build");
    fixture::DrawNothing target;
    for (int frame = 0; frame < frames; ++frame) {
        // The calls that only set the frame up, and those that step its creatures.
        Calls setUp;
        Calls stepping;
        for (bool finished = false; !finished;) {
            const bool settingUp = !frameInProgress() || frameProgress().stepped == 0;
            const Clock::time_point start = Clock::now();
            finished = stepFrameBatch(target);
            const double milliseconds = millisecondsSince(start);
            (settingUp && frameProgress().stepped == 0 ? setUp : stepping).add(milliseconds);
        }
        std::printf("frame %d\n", frame + 1);
        setUp.print("  set-up");
        stepping.print("  stepping");
    }
    return 0;
}
