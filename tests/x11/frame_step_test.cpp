// The X11 saver's frame step against the core's own, over seeded runs: the same creatures, bit
// for bit, and the same next random draw. The saver run starts on a real window of the display,
// so the world takes its shape from the window as it does in use.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "flock/frame_step.h"
#include "flock/random.h"
#include "flock/world.h"
#include "saver_run.h"
#include "support/core_state.h"
#include "support/recording_target.h"
#include "x_display.h"

namespace saver {
namespace {

constexpr std::uint32_t startTick = 4000000000u;  // the tick counter wraps during the run

struct Scenario {
    const char* label;
    unsigned width, height;
    std::int32_t totalNumber;
    float visibilityRange;
    int frames;
};

// Everything the frames leave behind: every field of every creature, the time base and the
// state of the random generator, seen through its next draw.
std::vector<std::uint32_t> flockBits() {
    std::vector<std::uint32_t> bits;
    for (const Creature& c : flock) {
        for (const float field : {c.x, c.y, c.speed, c.heading, c.turnRate}) {
            bits.push_back(std::bit_cast<std::uint32_t>(field));
        }
    }
    bits.push_back(world.lastTick);
    bits.push_back(std::bit_cast<std::uint32_t>(world.pixelsPerUnit));
    bits.push_back(std::uint32_t(randomDraw()));
    return bits;
}

void useScenario(const Scenario& s) {
    fixture::resetCoreState(startTick);
    currentParameters.totalNumber = s.totalNumber;
    currentParameters.visibilityRange = s.visibilityRange;
}

std::uint32_t tickOfFrame(int frame) {
    return startTick + 16u * std::uint32_t(frame + 1) + std::uint32_t(frame % 3);
}

class SaverFrameStep : public fixture::XWindowTest {};

TEST_F(SaverFrameStep, StepsTheFlockAsTheCoreDoes) {
    const Scenario scenarios[] = {
        {"default flock, landscape", 800, 600, 50, 0.07f, 300},
        {"portrait window", 480, 640, 50, 0.07f, 300},
        {"crowded", 640, 480, 120, 0.3f, 100},
    };
    for (const Scenario& s : scenarios) {
        useScenario(s);
        makeWindow(s.width, s.height);
        SaverRun run;
        ASSERT_EQ(startSaverRun(run, display, window), "") << s.label;
        for (int frame = 0; frame < s.frames; ++frame) {
            fixture::setTick(tickOfFrame(frame));
            runSaverFrame(run);
        }
        XSync(display, False);
        const std::vector<std::uint32_t> saver = flockBits();
        endSaverRun(run);
        XDestroyWindow(display, window);

        useScenario(s);
        initWorld(std::int32_t(s.width), std::int32_t(s.height));
        fixture::RecordingTarget target;
        for (int frame = 0; frame < s.frames; ++frame) {
            fixture::setTick(tickOfFrame(frame));
            runFrame(target);
        }
        const std::vector<std::uint32_t> core = flockBits();

        ASSERT_EQ(saver.size(), std::size_t(s.totalNumber) * 5 + 3) << s.label;
        EXPECT_EQ(saver, core) << s.label;
    }
}

}  // namespace
}  // namespace saver
