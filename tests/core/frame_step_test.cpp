#include "flock/frame_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "flock/perception.h"
#include "flock/random.h"
#include "flock/world.h"
#include "neighbours/neighbour_queue.h"
#include "support/core_state.h"
#include "support/recording_target.h"
#include "support/reference_frame.h"

namespace saver {
namespace {

using Kind = fixture::RecordingTarget::Kind;

class FrameStep : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture::resetCoreState(1016);
        world.worldWidth = 1.0f;
        world.worldHeight = 0.75f;
        world.lastTick = 1000;
    }
    fixture::RecordingTarget target;
};

bool sameBits(const Creature& a, const Creature& b) {
    return std::memcmp(&a, &b, sizeof(Creature)) == 0;
}

TEST_F(FrameStep, ClearsDrawsEveryCreatureInFlockOrderAndPresents) {
    const Flock start = {{0.2f, 0.2f, 0.02f, 0.5f, 0.0f},
                         {0.25f, 0.22f, 0.01f, 2.0f, 0.0f},
                         {0.7f, 0.5f, 0.03f, 4.0f, 0.0f},
                         {0.72f, 0.55f, 0.0f, pi, 0.0f}};
    flock = start;
    runFrame(target);
    const std::vector<Creature> moved(flock.begin(), flock.end());
    EXPECT_EQ(world.lastTick, 1016u);

    // The same frame from the same start, as the plain steps give it.
    flock = start;
    world.lastTick = 1000;
    fixture::RecordingTarget plain;
    fixture::runReferenceFrame(plain);
    const std::vector<Creature> plainMoved(flock.begin(), flock.end());

    ASSERT_EQ(target.calls.size(), start.size() + 2);
    ASSERT_EQ(plain.calls.size(), target.calls.size());
    EXPECT_EQ(target.calls.front().kind, Kind::Clear);
    EXPECT_EQ(target.calls.back().kind, Kind::Present);
    for (std::size_t i = 0; i < moved.size(); ++i) {
        const fixture::RecordingTarget::Call& call = target.calls[i + 1];
        const fixture::RecordingTarget::Call& want = plain.calls[i + 1];
        SCOPED_TRACE(::testing::Message() << "creature " << i);
        EXPECT_EQ(call.kind, Kind::Draw);
        EXPECT_EQ(call.x, moved[i].x) << "drawn where it has moved to";
        EXPECT_EQ(call.y, moved[i].y);
        EXPECT_EQ(call.x, want.x);
        EXPECT_EQ(call.y, want.y);
        EXPECT_EQ(call.stepX, want.stepX) << "the tail is the step of its new heading";
        EXPECT_EQ(call.stepY, want.stepY);
        EXPECT_TRUE(sameBits(moved[i], plainMoved[i]));
    }
    EXPECT_NE(moved.front().x, 0.2f) << "the creatures moved";
}

TEST_F(FrameStep, AnEmptyFlockIsClearedAndPresented) {
    runFrame(target);
    ASSERT_EQ(target.calls.size(), 2u);
    EXPECT_EQ(target.calls[0].kind, Kind::Clear);
    EXPECT_EQ(target.calls[1].kind, Kind::Present);
    EXPECT_EQ(world.lastTick, 1016u);
}

TEST_F(FrameStep, OnlyOthersStrictlyNearerThanTheRangeAreSeen) {
    // Nobody else in sight means Panic, which turns the creature (heading down the screen)
    // toward the other; one in sight means Ok, which flies straight.
    struct Case {
        const char* label;
        float otherX, otherY, range;
        std::int32_t visible;
    };
    const Case cases[] = {
        {"exactly at range along x", 0.5f, 0.25f, 0.25f, 0},
        {"one step nearer than the range", std::nextafter(0.5f, 0.0f), 0.25f, 0.25f, 1},
        {"exactly at range on a diagonal", 0.625f, 0.75f, 0.625f, 0},
        {"just inside on the diagonal", 0.625f, 0.75f, std::nextafter(0.625f, 1.0f), 1},
        {"stacked on the creature", 0.25f, 0.25f, 0.25f, 1},
        {"stacked with a zero range", 0.25f, 0.25f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        currentParameters.visibilityRange = c.range;
        currentParameters.panicNumber = 0;
        currentParameters.crowdNumber = 100;
        flock = {{0.25f, 0.25f, 0.0f, 1.5f, 0.0f}, {c.otherX, c.otherY, 0.0f, 1.5f, 0.0f}};
        NeighbourQueue queue;
        EXPECT_EQ(perceiveFlock(flock.front(), queue), c.visible) << c.label;
        EXPECT_EQ(queue.size(), 1u) << c.label << ": every other creature is queued";

        runFrame(target);
        if (c.visible == 0) {
            EXPECT_NE(flock.front().turnRate, 0.0f) << c.label << ": panics toward the other";
        } else {
            EXPECT_EQ(flock.front().turnRate, 0.0f) << c.label << ": ok, flies straight";
        }
    }
}

TEST_F(FrameStep, ALaterCreatureSeesWhereAnEarlierOneHasMovedTo) {
    // The first creature flies from beyond the second's sight into it during the frame.
    currentParameters.visibilityRange = 0.15f;
    currentParameters.panicNumber = 0;
    currentParameters.crowdNumber = 100;
    flock = {{0.3f, 0.45f, 1.0f, 0.3f, 0.0f}, {0.5f, 0.5f, 0.0f, 1.5f, 0.0f}};
    runFrame(target);
    const Creature& first = flock.front();
    EXPECT_LT(std::hypot(double(first.x) - 0.5, double(first.y) - 0.5), 0.15);
    EXPECT_EQ(flock.back().turnRate, 0.0f) << "the second saw the first and felt ok";

    // Now every creature panics: the second steers to where the first has moved to.
    fixture::resetCoreState(1016);
    world.lastTick = 1000;
    world.worldWidth = 1.0f;
    world.worldHeight = 0.75f;
    currentParameters.panicNumber = 5;
    currentParameters.consideredNumber = 1;
    flock = {{0.3f, 0.45f, 1.0f, 0.3f, 0.0f}, {0.5f, 0.5f, 0.0f, 1.5f, 0.0f}};
    runFrame(target);
    // The first turns from 0.3 toward the second's bearing of 0.24497873 and slows from 1 by
    // 16 x 0.975 x 0.005, to 0.922: it ends at (0.3705039, 0.47167346). From (0.5, 0.5) that
    // lies at a bearing of -2.9262403, the old place at -2.8966139; less the heading of 1.5
    // and plus two pi, the errors are 1.8569451 and 1.8865716, times 0.002 the turns.
    EXPECT_EQ(flock.front().x, 0.370503902f);
    EXPECT_EQ(flock.front().y, 0.471673459f);
    EXPECT_EQ(flock.back().turnRate, 0.00371389044f) << "toward where the first has moved to";
    EXPECT_NE(flock.back().turnRate, 0.00377314328f) << "not toward where it stood";
}

TEST_F(FrameStep, TheElapsedTimeSurvivesTheTickCounterWrapping) {
    world.lastTick = 4294967290u;
    fixture::setTick(10);
    flock = {{0.5f, 0.5f, 0.0f, 0.5f, 0.0f}};
    runFrame(target);
    // Alone, it panics with nobody to turn to and speeds up toward 0.025 for 16 ms: by
    // 16 x 0.025 x 0.0001 / 0.02 to 0.002, then moves 0.032 steps of (0.0043879128,
    // 0.0023971277).
    const Creature expected{0.500140429f, 0.500076711f, 0.00200000009f, 0.5f, 0.0f};
    EXPECT_TRUE(sameBits(flock.front(), expected)) << "a lone creature moved by 16 ms";
    EXPECT_EQ(world.lastTick, 10u);
}

TEST_F(FrameStep, AFrameWithinOneTickStillSteersAndDraws) {
    world.lastTick = 1016;
    currentParameters.panicNumber = -1;
    currentParameters.crowdNumber = 1;
    currentParameters.visibilityRange = 1.0f;
    flock = {{0.4f, 0.4f, 0.02f, 1.0f, 0.0f}, {0.45f, 0.4f, 0.02f, 2.0f, 0.0f}};
    const std::vector<Creature> before(flock.begin(), flock.end());
    // Seed 4242 gives the draws 13891 and 22171: 4242 x 214013 + 2531011 = 910374157, whose
    // bits 16 to 30 are 13891, and so on. Twice a draw in steps of pi / 32767 is the crowd
    // turn: 2 x 13891 x 9.5876727e-05 = 2.6636472, and 4.2513658 less two pi = -2.0318197;
    // the turn rates are 0.002 times these.
    seedRandom(4242);
    struct Turn {
        int draw;
        float turnRate;
    };
    const Turn turns[] = {{13891, 0.00532729458f}, {22171, -0.00406363932f}};

    runFrame(target);

    EXPECT_EQ(target.calls.size(), 4u) << "clear, two draws, present";
    std::size_t index = 0;
    for (const Creature& creature : flock) {
        EXPECT_EQ(creature.x, before[index].x) << "creature " << index << " did not move";
        EXPECT_EQ(creature.y, before[index].y) << "creature " << index;
        EXPECT_EQ(creature.speed, before[index].speed) << "creature " << index;
        EXPECT_EQ(creature.turnRate, turns[index].turnRate)
            << "creature " << index << " drew its crowd turn " << turns[index].draw;
        ++index;
    }
}

}  // namespace
}  // namespace saver
