#include "flock/motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>

#include "config/parameter_set.h"
#include "flock/world.h"
#include "support/core_state.h"

namespace saver {
namespace {

class Motion : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture::resetCoreState();
        world.worldWidth = 1.0f;
        world.worldHeight = 0.75f;
    }
    static Creature creatureAt(float x, float y, float speed = 0.0f, float heading = pi) {
        return Creature{x, y, speed, heading, 0.0f};
    }
};

struct SpeedCase {
    const char* label;
    float speed, target;
    std::uint32_t dt;
    float expected;
};

// Moves a creature of each case's speed toward its target and checks the speed it reaches.
void expectSpeeds(const SpeedCase* begin, const SpeedCase* end) {
    for (const SpeedCase* c = begin; c != end; ++c) {
        Creature creature{0.5f, 0.5f, c->speed, pi, 0.0f};
        moveCreature(creature, c->target, c->dt);
        EXPECT_EQ(creature.speed, c->expected) << c->label;
        EXPECT_TRUE(std::isfinite(creature.speed)) << c->label;
    }
}

TEST_F(Motion, SpeedControl) {
    // With the default gains of 0.0001 and normal speed of 0.02, each millisecond closes half a
    // per cent of the gap: 16 ms close 8 per cent of a gap of 0.02, which is 0.0016.
    const SpeedCase cases[] = {
        {"speeding up overshoots after a long pause", 0.0f, 0.025f, 5000, 0.625f},
        {"slowing down is floored at 0", 0.03f, 0.02f, 5000, 0.0f},
        {"equal speed is kept whatever dt", 0.02f, 0.02f, 100000, 0.02f},
        {"dt 0 keeps the speed", 0.01f, 0.03f, 0, 0.01f},
        {"a 16 ms frame closes 8 per cent of the gap", 0.0f, 0.02f, 16, 0.0016f},
        {"a 16 ms frame slows by 8 per cent of the gap", 0.02f, 0.0f, 16, 0.0184f},
    };
    expectSpeeds(std::begin(cases), std::end(cases));
}

TEST_F(Motion, SpeedingUpAndSlowingDownEachTakeTheirOwnGain) {
    // Binary fractions, so that every value is exact: over a normal speed of 1/4, 2 ms at a gain
    // of 1/64 close 1/8 of the gap and at a gain of 1/256 close 1/32 of it.
    currentParameters.normalSpeed = 0.25f;
    currentParameters.acceleration = 0.015625f;
    currentParameters.deceleration = 0.00390625f;
    const SpeedCase cases[] = {
        {"speeding up by the acceleration", 0.0f, 0.25f, 2, 0.03125f},
        {"slowing down by the deceleration", 0.25f, 0.0f, 2, 0.2421875f},
    };
    expectSpeeds(std::begin(cases), std::end(cases));
}

TEST_F(Motion, ZeroNormalSpeedKeepsTheSpeedFiniteAndNotNegative) {
    currentParameters.normalSpeed = 0.0f;
    const SpeedCase cases[] = {
        {"speeding up reaches the target", 0.0f, 0.025f, 16, 0.025f},
        {"slowing down reaches the target", 0.03f, 0.02f, 16, 0.02f},
        {"a negative target stops the creature", 0.03f, -1.0f, 16, 0.0f},
        {"dt 0 changes nothing", 0.01f, 0.03f, 0, 0.01f},
        {"an infinite target changes nothing", 0.01f, std::numeric_limits<float>::infinity(), 16,
         0.01f},
    };
    expectSpeeds(std::begin(cases), std::end(cases));
}

TEST_F(Motion, HeadingWrapsOnceAndTheStepFollowsIt) {
    struct Case {
        const char* label;
        float heading, turnRate;
        std::uint32_t dt;
        float expected;
    };
    const Case cases[] = {
        {"a sum of 20 is brought back by one turn only", 10.0f, 0.01f, 1000, 13.716814f},
        {"a negative heading gets one turn added", -3.0f, 0.0f, 0,
         static_cast<float>(-3.0 + double(twoPi))},
        {"exactly two pi is not reduced", twoPi, 0.0f, 16, twoPi},
        {"no turn keeps the heading", 1.0f, 0.0f, 16, 1.0f},
    };
    for (const Case& c : cases) {
        Creature creature = creatureAt(0.5f, 0.5f, 0.0f, c.heading);
        creature.turnRate = c.turnRate;
        const StepVector step = moveCreature(creature, 0.0f, c.dt);
        EXPECT_EQ(creature.heading, c.expected) << c.label;
        EXPECT_EQ(step.stepX, static_cast<float>(std::cos(double(c.expected)) * 0.005)) << c.label;
        EXPECT_EQ(step.stepY, static_cast<float>(std::sin(double(c.expected)) * 0.005)) << c.label;
    }
}

TEST_F(Motion, PositionAdvancesAlongTheStoredStep) {
    Creature creature = creatureAt(0.5f, 0.25f, 0.02f, 0.5f);
    const StepVector step = moveCreature(creature, 0.02f, 16);
    EXPECT_EQ(creature.x,
              static_cast<float>(double(0.5f) + (16.0 * double(step.stepX)) * double(0.02f)));
    EXPECT_EQ(creature.y,
              static_cast<float>(double(0.25f) + (16.0 * double(step.stepY)) * double(0.02f)));
}

TEST_F(Motion, PositionAdvancesByTheStepAsRoundedToSingle) {
    // Over many headings, since a compiler that keeps the unrounded product for the move (as
    // GCC 12's vectorizer does) is off by an ulp for a few of them only.
    int mismatches = 0;
    float firstHeading = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float heading = float(i) * 3e-4f;
        Creature creature = creatureAt(0.5f, 0.25f, 0.0276f, heading);
        const StepVector step = moveCreature(creature, 0.0276f, 250);
        const float x =
            static_cast<float>(double(0.5f) + (250.0 * double(step.stepX)) * double(0.0276f));
        const float y =
            static_cast<float>(double(0.25f) + (250.0 * double(step.stepY)) * double(0.0276f));
        if (creature.x != x || creature.y != y) {
            firstHeading = mismatches == 0 ? heading : firstHeading;
            ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0) << "first at heading " << firstHeading;
}

TEST_F(Motion, WallReflection) {
    struct Case {
        const char* label;
        float x, y, heading, expected;
    };
    const float w = 1.0f;
    const float h = 0.75f;
    const Case cases[] = {
        {"beyond the right edge heading left is rewritten into [-pi, pi]", 1.5f, 0.5f, 4.0f,
         -2.2831852f},
        {"beyond the right edge at heading pi", 1.5f, 0.5f, pi, -3.1415925f},
        {"beyond the right edge heading right is mirrored", 1.5f, 0.5f, 0.5f,
         static_cast<float>(std::atan2(std::sin(0.5), -std::fabs(std::cos(0.5))))},
        {"beyond the left edge", -0.1f, 0.5f, pi,
         static_cast<float>(std::atan2(std::sin(double(pi)), 1.0))},
        {"below the bottom edge", 0.5f, 0.8f, 1.0f,
         static_cast<float>(std::atan2(-std::sin(1.0), std::cos(1.0)))},
        {"above the top edge", 0.5f, -0.1f, -1.0f + twoPi,
         static_cast<float>(std::atan2(std::fabs(std::sin(double(-1.0f + twoPi))),
                                       std::cos(double(-1.0f + twoPi))))},
        {"exactly on the right edge", w, 0.5f, 1.0f, 1.0f},
        {"exactly on the left edge", 0.0f, 0.5f, 4.0f, 4.0f},
        {"exactly on the bottom edge", 0.5f, h, 1.0f, 1.0f},
        {"exactly on the top edge", 0.5f, 0.0f, 4.0f, 4.0f},
    };
    for (const Case& c : cases) {
        Creature creature = creatureAt(c.x, c.y, 0.0f, c.heading);
        reflectAtWalls(creature);
        EXPECT_EQ(creature.heading, c.expected) << c.label;
        EXPECT_EQ(creature.x, c.x) << c.label << ": the position is never clamped";
        EXPECT_EQ(creature.y, c.y) << c.label;
    }
}

TEST_F(Motion, BeyondACornerTheSecondRewriteSeesTheFirst) {
    Creature creature = creatureAt(1.2f, 0.9f, 0.0f, 0.5f);
    reflectAtWalls(creature);
    const float afterRight =
        static_cast<float>(std::atan2(std::sin(0.5), -std::fabs(std::cos(0.5))));
    const float afterBottom = static_cast<float>(
        std::atan2(-std::fabs(std::sin(double(afterRight))), std::cos(double(afterRight))));
    EXPECT_EQ(creature.heading, afterBottom);
    EXPECT_LT(std::cos(double(creature.heading)), 0.0);
    EXPECT_LT(std::sin(double(creature.heading)), 0.0);
}

TEST_F(Motion, DtZeroStillComputesTheStepAndReflects) {
    Creature creature = creatureAt(1.5f, 0.5f, 0.02f, 0.5f);
    const StepVector step = moveCreature(creature, 0.02f, 0);
    EXPECT_EQ(creature.x, 1.5f);
    EXPECT_EQ(step.stepX, static_cast<float>(std::cos(0.5) * 0.005))
        << "the tail comes from the heading before the reflection";
    EXPECT_GT(creature.heading, 1.5f) << "turned back toward the inside";
}

TEST_F(Motion, AnOutwardTurnMovesOneStepFurtherOutFirst) {
    Creature creature = creatureAt(1.01f, 0.5f, 0.02f, 0.0f);
    moveCreature(creature, 0.02f, 16);
    EXPECT_GT(creature.x, 1.01f);
    EXPECT_EQ(creature.heading, pi);
}

}  // namespace
}  // namespace saver
