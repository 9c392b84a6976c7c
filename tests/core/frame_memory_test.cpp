// What a frame asks of the heap: nothing once the flock has kept its size, and when the heap
// refuses, the frame is left out rather than run half.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "flock/frame_step.h"
#include "flock/world.h"
#include "support/allocation_control.h"
#include "support/core_state.h"
#include "support/recording_target.h"

namespace saver {
namespace {

void stackAll() {
    for (Creature& c : flock) {
        c.x = 0.5f;
        c.y = 0.375f;
    }
}

// Every eighth creature far beyond the right edge, so the cells cover what the others leave.
void sendSomeFarOut() {
    int index = 0;
    for (Creature& c : flock) {
        if (index++ % 8 == 0) {
            c.x = 1e30f;
        }
    }
}

// Where a long pause sends a flock: over 40 x 40 world units, wider than the world and one
// extent around it, so the cells are laid from the middle half of the flock.
void scatterFarAndWide() {
    int index = 0;
    for (Creature& c : flock) {
        c.x = -19.5f + 40.0f * float(index % 37) / 37.0f;
        c.y = -19.5f + 40.0f * float(index++ / 37 % 41) / 41.0f;
    }
}

void placeTwoAtNaN() {
    std::next(flock.begin(), 40)->x = NAN;
    std::next(flock.begin(), 130)->y = NAN;
}

// The first creature flies off to infinity in the first frame and leaves the cells.
void sendOneToInfinity() {
    flock.front().speed = INFINITY;
}

TEST(FrameMemory, AFlockThatKeptItsSizeIsSteppedWithoutAllocating) {
    struct Case {
        const char* label;
        std::int32_t size, panicNumber, consideredNumber;
        float visibilityRange;
        void (*arrange)();
    };
    const Case cases[] = {
        {"default parameters", 300, 3, 5, 0.07f, nullptr},
        {"a small flock", 40, 3, 5, 0.07f, nullptr},
        {"everyone panics", 200, 1000, 5, 0.07f, nullptr},
        {"many panic in narrow sight", 900, 3, 5, 0.01f, nullptr},
        {"more taken than the quick pass keeps", 120, 1000, 40, 0.07f, nullptr},
        {"stacked creatures, whose ties go to the queue", 60, 1000, 5, 0.07f, stackAll},
        {"stacked in a large flock", 300, 1000, 5, 0.07f, stackAll},
        {"some far outside", 400, 3, 5, 0.02f, sendSomeFarOut},
        {"20 considered in narrow sight", 600, 3, 20, 0.01f, nullptr},
        {"everyone panics and takes 40, kept in a heap", 300, 1000, 40, 0.07f, nullptr},
        {"scattered over 40 x 40", 500, 3, 5, 0.07f, scatterFarAndWide},
        {"range 1e30, everyone panicking", 300, 1000, 5, 1e30f, nullptr},
        {"two at NaN, everyone panicking", 300, 1000, 5, 0.07f, placeTwoAtNaN},
        {"one flying off to infinity, everyone in sight", 300, 3, 5, 1e30f, sendOneToInfinity},
    };
    std::uint32_t tick = 5000;
    for (const Case& c : cases) {
        fixture::resetCoreState(tick);
        currentParameters.totalNumber = c.size;
        currentParameters.panicNumber = c.panicNumber;
        currentParameters.consideredNumber = c.consideredNumber;
        currentParameters.visibilityRange = c.visibilityRange;
        initWorld(800, 600);
        if (c.arrange != nullptr) {
            c.arrange();
        }
        fixture::DrawNothing target;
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

// The storage a frame takes for a flock of a new size grows with the flock and no faster: a few
// pointers and indices per creature, the few others each creature keeps from one frame to the
// next among them, whatever the flock's shape. The bound allows each growing array up to twice
// what it holds.
TEST(FrameMemory, AFrameTakesStorageInProportionToTheFlock) {
    constexpr unsigned long long bytesPerCreature = 4 * (2 * sizeof(void*) + 8 * sizeof(float));
    struct Case {
        const char* label;
        std::int32_t size;
        void (*arrange)();
    };
    // Each larger than any flock stepped before in this executable, so each frame takes storage.
    const Case cases[] = {
        {"2000 spread over the world", 2000, nullptr},
        {"8000, some far outside", 8000, sendSomeFarOut},
        {"32000 on one spot", 32000, stackAll},
        {"40000 scattered over 40 x 40", 40000, scatterFarAndWide},
    };
    std::uint32_t tick = 9000;
    for (const Case& c : cases) {
        fixture::resetCoreState(tick);
        currentParameters.totalNumber = c.size;
        currentParameters.panicNumber = -1;  // no creature takes the neighbour queue's path
        initWorld(800, 600);
        if (c.arrange != nullptr) {
            c.arrange();
        }
        fixture::DrawNothing target;
        fixture::setTick(tick += 16);
        const unsigned long long before = fixture::allocatedBytes();
        runFrame(target);
        const unsigned long long taken = fixture::allocatedBytes() - before;
        EXPECT_GT(taken, 0u) << c.label << ": the first frame of a new size takes storage";
        EXPECT_LE(taken, bytesPerCreature * unsigned(c.size))
            << c.label << ": " << double(taken) / c.size << " bytes per creature";
    }
}

}  // namespace
}  // namespace saver
