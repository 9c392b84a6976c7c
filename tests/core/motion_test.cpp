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
    // The step is 0.005 (cos h, sin h) of the heading after the turn, rounded to single.
    struct Case {
        const char* label;
        float heading, turnRate;
        std::uint32_t dt;
        float expected, stepX, stepY;
    };
    const Case cases[] = {
        // 10 + 1000 x 0.01 = 20.0000002, less 6.2831855 = 13.716814; 0.005 cos 13.716814 =
        // 0.0020404132.
        {"a sum of 20 is brought back by one turn only", 10.0f, 0.01f, 1000, 13.716814f,
         0.00204041321f, 0.00456472486f},
        // -3 + 6.2831855 = 3.2831855, just past pi: both components negative.
        {"a negative heading gets one turn added", -3.0f, 0.0f, 0, 3.28318548f, -0.00494996225f,
         -0.000705600891f},
        // Two pi as a single lies 1.7484555e-07 above the true one: sin is that, times 0.005.
        {"exactly two pi is not reduced", 6.2831855f, 0.0f, 16, 6.2831855f, 0.00499999989f,
         8.74227801e-10f},
        // 0.005 cos 1 = 0.0027015116, 0.005 sin 1 = 0.0042073549.
        {"no turn keeps the heading", 1.0f, 0.0f, 16, 1.0f, 0.00270151161f, 0.00420735497f},
    };
    for (const Case& c : cases) {
        Creature creature = creatureAt(0.5f, 0.5f, 0.0f, c.heading);
        creature.turnRate = c.turnRate;
        const StepVector step = moveCreature(creature, 0.0f, c.dt);
        EXPECT_EQ(creature.heading, c.expected) << c.label;
        EXPECT_EQ(step.stepX, c.stepX) << c.label;
        EXPECT_EQ(step.stepY, c.stepY) << c.label;
    }
}

TEST_F(Motion, PositionAdvancesAlongTheStoredStep) {
    // Heading 0.5 gives the step (0.0043879128, 0.0023971277); 16 ms at speed 0.02 move by
    // 0.32 of it: 0.5 + 0.0014041321 and 0.25 + 0.00076708089.
    Creature creature = creatureAt(0.5f, 0.25f, 0.02f, 0.5f);
    moveCreature(creature, 0.02f, 16);
    EXPECT_EQ(creature.x, 0.501404107f);
    EXPECT_EQ(creature.y, 0.250767082f);
}

TEST_F(Motion, PositionAdvancesByTheStepAsRoundedToSingle) {
    // 250 ms at speed 0.0276 move by 6.9 steps. At these headings the step as rounded to single
    // and the unrounded one put the creature an ulp apart, so only the rounded one passes.
    struct Case {
        const char* label;
        float heading, x, y;
    };
    const Case cases[] = {
        // 0.5 + 6.9 x 0.0049977503 = 0.53448448: an ulp above where the unrounded step lands.
        {"x, heading right and a little down", 0.03f, 0.534484506f, 0.251034856f},
        // 0.25 + 6.9 x 0.0017613713 = 0.26215346: an ulp above.
        {"y, heading down and right", 0.36f, 0.532288432f, 0.262153476f},
        // 0.5 - 6.9 x 0.0029827827 = 0.4794188: an ulp above.
        {"x, heading left and down", 2.21f, 0.479418814f, 0.277688712f},
        // 0.25 - 6.9 x 0.0020315282 = 0.23598246: an ulp above.
        {"y, heading left and up", 3.56f, 0.468476057f, 0.235982463f},
    };
    for (const Case& c : cases) {
        Creature creature = creatureAt(0.5f, 0.25f, 0.0276f, c.heading);
        moveCreature(creature, 0.0276f, 250);
        EXPECT_EQ(creature.x, c.x) << c.label;
        EXPECT_EQ(creature.y, c.y) << c.label;
    }
}

TEST_F(Motion, PositionAdvancesByTheRoundedStepOverManyHeadings) {
    // A compiler that keeps the unrounded product for the move (as GCC 12's vectorizer does) is
    // off by an ulp for a few headings only; the step is rounded here apart from the code.
    int mismatches = 0;
    float firstHeading = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float heading = float(i) * 3e-4f;
        Creature creature = creatureAt(0.5f, 0.25f, 0.0276f, heading);
        moveCreature(creature, 0.0276f, 250);
        const float stepX = static_cast<float>(std::cos(double(heading)) * 0.005);
        const float stepY = static_cast<float>(std::sin(double(heading)) * 0.005);
        const float x = static_cast<float>(0.5 + (250.0 * double(stepX)) * double(0.0276f));
        const float y = static_cast<float>(0.25 + (250.0 * double(stepY)) * double(0.0276f));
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
    // Beyond a side the heading becomes its mirror image about that side's normal when it
    // pointed out; the values are worked out from the angles, not from the code.
    const Case cases[] = {
        {"beyond the right edge heading left is rewritten into [-pi, pi]", 1.5f, 0.5f, 4.0f,
         -2.2831852f},
        {"beyond the right edge at heading pi", 1.5f, 0.5f, pi, -3.1415925f},
        {"beyond the right edge heading right is mirrored to pi - 0.5", 1.5f, 0.5f, 0.5f,
         2.64159274f},
        // sin of the single pi is -8.7422777e-08, so the mirrored heading lies just below 0.
        {"beyond the left edge", -0.1f, 0.5f, pi, -8.74227766e-08f},
        {"below the bottom edge heading down is mirrored to -1", 0.5f, 0.8f, 1.0f, -1.0f},
        // -1 + 6.2831855 = 5.2831855 points up; mirrored, 6.2831853 - 5.2831855 rounds below 1.
        {"above the top edge", 0.5f, -0.1f, -1.0f + twoPi, 0.999999821f},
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
    // The right edge turns 0.5 into pi - 0.5; the bottom edge then mirrors that to -(pi - 0.5).
    EXPECT_EQ(creature.heading, -2.64159274f);
    EXPECT_LT(std::cos(double(creature.heading)), 0.0);
    EXPECT_LT(std::sin(double(creature.heading)), 0.0);
}

TEST_F(Motion, DtZeroStillComputesTheStepAndReflects) {
    Creature creature = creatureAt(1.5f, 0.5f, 0.02f, 0.5f);
    const StepVector step = moveCreature(creature, 0.02f, 0);
    EXPECT_EQ(creature.x, 1.5f);
    EXPECT_EQ(step.stepX, 0.00438791281f)
        << "the tail comes from the heading before the reflection: 0.005 cos 0.5";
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
