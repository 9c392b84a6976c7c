#include "flock/frame_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "config/parameter_set.h"
#include "flock/flock.h"
#include "flock/motion.h"
#include "flock/neighbour_queue.h"
#include "flock/perception.h"
#include "flock/random.h"
#include "flock/steering.h"
#include "flock/world.h"
#include "support/core_state.h"
#include "support/recording_target.h"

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
    flock = {{0.2f, 0.2f, 0.02f, 0.5f, 0.0f},
             {0.25f, 0.22f, 0.01f, 2.0f, 0.0f},
             {0.7f, 0.5f, 0.03f, 4.0f, 0.0f},
             {0.72f, 0.55f, 0.0f, pi, 0.0f}};
    runFrame(target);

    ASSERT_EQ(target.calls.size(), flock.size() + 2);
    EXPECT_EQ(target.calls.front().kind, Kind::Clear);
    EXPECT_EQ(target.calls.back().kind, Kind::Present);
    std::size_t index = 1;
    for (const Creature& creature : flock) {
        const fixture::RecordingTarget::Call& call = target.calls[index];
        SCOPED_TRACE(::testing::Message() << "creature " << index - 1);
        EXPECT_EQ(call.kind, Kind::Draw);
        EXPECT_EQ(call.x, creature.x) << "drawn where it has moved to";
        EXPECT_EQ(call.y, creature.y);
        EXPECT_EQ(call.stepX, static_cast<float>(std::cos(double(creature.heading)) * 0.005));
        EXPECT_EQ(call.stepY, static_cast<float>(std::sin(double(creature.heading)) * 0.005));
        ++index;
    }
    EXPECT_NE(flock.front().x, 0.2f) << "the creatures moved";
    EXPECT_EQ(world.lastTick, 1016u);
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
    auto turnToward = [](float x, float y) {
        const float ex = static_cast<float>(double(x) - double(0.5f));
        const double ey = double(y) - double(0.5f);
        return static_cast<float>(double(0.002f) * headingError(std::atan2(ey, double(ex)), 1.5f));
    };
    EXPECT_EQ(flock.back().turnRate, turnToward(flock.front().x, flock.front().y));
    EXPECT_NE(flock.back().turnRate, turnToward(0.3f, 0.45f));
}

TEST_F(FrameStep, TheElapsedTimeSurvivesTheTickCounterWrapping) {
    world.lastTick = 4294967290u;
    fixture::setTick(10);
    flock = {{0.5f, 0.5f, 0.0f, 0.5f, 0.0f}};
    Creature expected = flock.front();
    moveCreature(expected, currentParameters.panicSpeed, 16);
    runFrame(target);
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
    srand(4242);
    const int firstDraw = rand();
    const int secondDraw = rand();
    srand(4242);

    runFrame(target);

    EXPECT_EQ(target.calls.size(), 4u) << "clear, two draws, present";
    std::size_t index = 0;
    for (const Creature& creature : flock) {
        const int draw = index == 0 ? firstDraw : secondDraw;
        EXPECT_EQ(creature.x, before[index].x) << "creature " << index << " did not move";
        EXPECT_EQ(creature.y, before[index].y) << "creature " << index;
        EXPECT_EQ(creature.speed, before[index].speed) << "creature " << index;
        // The crowd turn worked out apart from the steering code: twice the draw in steps of
        // pi / 32767, brought back below pi by one turn.
        double turn = 2.0 * draw * double(9.5876727e-05f);
        if (turn > double(3.1415927f)) {
            turn -= double(6.2831855f);
        }
        EXPECT_EQ(creature.turnRate, static_cast<float>(double(0.002f) * turn))
            << "creature " << index << " drew its crowd turn " << draw;
        ++index;
    }
}

}  // namespace
}  // namespace saver
