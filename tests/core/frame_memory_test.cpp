// What a frame asks of the heap: nothing once the flock has kept its size, and when the heap
// refuses, the frame is left out rather than run half.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "config/parameter_set.h"
#include "flock/flock.h"
#include "flock/frame_step.h"
#include "flock/world.h"
#include "tests/support/allocation_control.h"
#include "tests/support/core_state.h"
#include "tests/support/recording_target.h"

namespace saver {
namespace {

class DrawNothing : public FrameTarget {
  public:
    void clearBackBuffer() override {}
    void drawCreature(float, float, float, float) override {}
    void presentBackBuffer() override {}
};

void stackAll() {
    for (Creature& c : flock) {
        c.x = 0.5f;
        c.y = 0.375f;
    }
}

TEST(FrameMemory, AFlockThatKeptItsSizeIsSteppedWithoutAllocating) {
    struct Case {
        const char* label;
        std::int32_t size, panicNumber, consideredNumber;
        bool stacked;
    };
    const Case cases[] = {
        {"default parameters", 300, 3, 5, false},
        {"everyone panics", 200, 1000, 5, false},
        {"more taken than the quick pass keeps", 120, 1000, 40, false},
        {"stacked creatures, whose ties go to the queue", 60, 1000, 5, true},
    };
    std::uint32_t tick = 5000;
    for (const Case& c : cases) {
        fixture::resetCoreState(tick);
        currentParameters.totalNumber = c.size;
        currentParameters.panicNumber = c.panicNumber;
        currentParameters.consideredNumber = c.consideredNumber;
        initWorld(800, 600);
        if (c.stacked) {
            stackAll();
        }
        DrawNothing target;
        fixture::setTick(tick += 16);
        runFrame(target);  // the first frame of a new size may take storage
        const unsigned long before = fixture::allocationCount();
        for (int frame = 0; frame < 30; ++frame) {
            fixture::setTick(tick += 16);
            runFrame(target);
        }
        EXPECT_EQ(fixture::allocationCount(), before) << c.label;
    }
}

TEST(FrameMemory, AFrameWithoutItsStorageIsLeftOut) {
    // Larger than any flock stepped before in this executable, so the frame needs new storage.
    fixture::resetCoreState(7000);
    currentParameters.totalNumber = 1000;
    initWorld(800, 600);
    const std::vector<Creature> before(flock.begin(), flock.end());
    fixture::RecordingTarget target;
    target.calls.reserve(2000);
    fixture::setTick(7100);

    fixture::failAllocationsAfter(0);
    runFrame(target);
    fixture::failAllocationsAfter(-1);

    EXPECT_TRUE(target.calls.empty()) << "nothing drawn, not even the background";
    EXPECT_EQ(world.lastTick, 7000u) << "the time base stays for the next frame";
    EXPECT_TRUE(std::equal(
        flock.begin(), flock.end(), before.begin(),
        [](const Creature& a, const Creature& b) { return std::memcmp(&a, &b, sizeof a) == 0; }))
        << "no creature stepped";

    runFrame(target);
    EXPECT_EQ(target.calls.size(), 1002u) << "the next frame runs in full";
    EXPECT_EQ(world.lastTick, 7100u);
}

}  // namespace
}  // namespace saver
