/*
 * Checks how a seed yields draws, how a window's pixel size becomes world extents, and what the
 * flock keeps when its count or the window changes. The code under test works on shared globals
 * (world, flock, currentParameters), so each test that calls initWorld starts from resetCoreState,
 * and parameters or tick readings have to be set before the initWorld call they are meant for.
 * Floats are compared exactly, so arithmetic that rounds differently can fail here.
 */
#include "flock/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "flock/random.h"
#include "support/core_state.h"

namespace saver {
namespace {

using fixture::resetCoreState;

TEST(Random, FollowsTheFixedLinearCongruentialDefinition) {
    // state = state * 214013 + 2531011 (mod 2^32); result = bits 16 to 30.
    seedRandom(1);
    // 1 x 214013 + 2531011 = 2745024, whose bits 16 to 30 are 41. The whole 32-bit state carries
    // over to the next draw, not just the result, so the order of these calls matters.
    EXPECT_EQ(randomDraw(), 41);
    EXPECT_EQ(randomDraw(), 18467);
    EXPECT_EQ(randomDraw(), 6334);
    // The product wraps: (2^32 - 1) x 214013 + 2531011 = 2531011 - 214013 = 2316998 (mod 2^32),
    // whose bits 16 to 30 are 35; then 2316998 x 214013 + 2531011 = 1948984945 (mod 2^32) gives
    // 29739.
    seedRandom(0xFFFFFFFFu);
    EXPECT_EQ(randomDraw(), 35);
    EXPECT_EQ(randomDraw(), 29739);
}

TEST(Random, ScaleIsTheSingleValueNearestTheReciprocal) {
    EXPECT_EQ(randomScale, 3.0518509e-05f);
    // 32767 is the largest draw. The scale is 2^-15 + 2^-30, so the product is 1 - 2^-30: below 1
    // in double, but single would round it to 1.
    EXPECT_LT(32767.0 * double(randomScale), 1.0);
}

TEST(InitWorld, ExtentsAndScaleFollowTheWindowShape) {
    struct Case {
        int width, height;
        float worldWidth, worldHeight, pixelsPerUnit;
    };
    // The longer side measures 1, the other its share of that, and pixelsPerUnit is the longer
    // side in pixels: 600 x 800 gives a width of 600 / 800 = 0.75. With both sides 0 the extents
    // are 1, where a plain division would be 0 / 0.
    const Case cases[] = {
        {800, 600, 1.0f, 0.75f, 800.0f},
        {600, 800, 0.75f, 1.0f, 800.0f},
        {600, 600, 1.0f, 1.0f, 600.0f},
        {152, 112, 1.0f, 0.736842096f, 152.0f},  // 112 / 152 = 14 / 19 = 0.73684210526...
        {1024, 768, 1.0f, 0.75f, 1024.0f},
        {0, 0, 1.0f, 1.0f, 0.0f},
        {0, 100, 0.0f, 1.0f, 100.0f},
        {100, 0, 1.0f, 0.0f, 100.0f},
    };
    for (const Case& c : cases) {
        resetCoreState();
        initWorld(c.width, c.height);
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(world.worldWidth, c.worldWidth);
        EXPECT_EQ(world.worldHeight, c.worldHeight);
        EXPECT_EQ(world.pixelsPerUnit, c.pixelsPerUnit);
        for (const Creature& creature : flock) {
            ASSERT_FALSE(std::isnan(creature.x) || std::isnan(creature.y));
        }
    }
}

TEST(InitWorld, SeedsFromTheFirstTickReadingAndTakesTheTimeBaseFromTheSecond) {
    // Seed 777 gives the draws 2575, 3391, 8067, 21871, 27887, 15442: the discarded creature
    // takes the first two, and each value below is draw x extent x randomScale, rounded to
    // single, worked out apart from the code. Seed 90001 would give other places.
    resetCoreState();
    fixture::setTickReadings({777, 90001});
    currentParameters.totalNumber = 2;
    initWorld(800, 600);

    EXPECT_EQ(world.lastTick, 90001u);
    struct Place {
        const char* label;
        float x, y;
    };
    // For example 8067 x 1 x randomScale = 0.24619 and 21871 x 0.75 x randomScale = 0.50060: x is
    // drawn before y, each over its own extent.
    const Place places[] = {
        {"first creature: draws 3 and 4", 0.246192813f, 0.500602722f},
        {"second creature: draws 5 and 6", 0.851069689f, 0.353450119f},
    };
    // Has to stop the test on a mismatch, since the loop below advances the iterator once per
    // place without checking for the end.
    ASSERT_EQ(flock.size(), std::size(places));
    auto creature = flock.begin();
    for (const Place& p : places) {
        EXPECT_EQ(creature->x, p.x) << p.label;
        EXPECT_EQ(creature->y, p.y) << p.label;
        EXPECT_EQ(creature->speed, 0.0f) << p.label;
        EXPECT_EQ(creature->heading, 3.1415927f) << p.label;
        EXPECT_EQ(creature->turnRate, 0.0f) << p.label;
        ++creature;
    }
}

// Exact on purpose: a creature that was kept has not been recalculated, so no tolerance is due.
bool sameCreature(const Creature& a, const Creature& b) {
    return a.x == b.x && a.y == b.y && a.speed == b.speed && a.heading == b.heading &&
           a.turnRate == b.turnRate;
}

TEST(ResizeFlock, KeepsTheCreaturesThatStayUntouched) {
    resetCoreState();
    currentParameters.totalNumber = 50;
    initWorld(800, 600);
    for (Creature& c : flock) {
        c.speed = 0.5f;  // a state a fresh creature never has
    }
    const std::vector<Creature> firstFifty(flock.begin(), flock.end());
    const Creature* firstAddress = &flock.front();

    ASSERT_TRUE(resizeFlock(60));
    ASSERT_EQ(flock.size(), 60u);
    EXPECT_EQ(&flock.front(), firstAddress) << "a creature's storage never moves";
    auto it = flock.begin();
    for (std::size_t i = 0; i < 50; ++i, ++it) {
        EXPECT_TRUE(sameCreature(*it, firstFifty[i])) << "creature " << i;
    }
    // The iterator stands at creature 50 here, so only the ten appended ones are checked.
    for (; it != flock.end(); ++it) {
        EXPECT_EQ(it->speed, 0.0f) << "appended creatures are new";
    }

    resizeFlock(40);
    ASSERT_EQ(flock.size(), 40u);
    it = flock.begin();
    for (std::size_t i = 0; i < 40; ++i, ++it) {
        EXPECT_TRUE(sameCreature(*it, firstFifty[i])) << "creature " << i;
    }
}

TEST(InitWorld, ASecondRunKeepsTheFlockAndFollowsTheCount) {
    struct Case {
        const char* label;
        std::int32_t totalNumber;
        std::size_t size;
    };
    // A negative count converted to an unsigned size unchecked would be huge, and INT32_MIN cannot
    // even be negated in 32 bits.
    const Case cases[] = {
        {"unchanged count", 50, 50},
        {"zero empties the flock", 0, 0},
        {"negative count is an empty flock", -5, 0},
        {"smallest negative count", INT32_MIN, 0},
    };
    for (const Case& c : cases) {
        resetCoreState();
        initWorld(800, 600);
        for (Creature& creature : flock) {
            // New creatures head 3.1415927, so a second run that made the flock afresh would show.
            creature.heading = 1.0f;
        }
        const std::vector<Creature> before(flock.begin(), flock.end());
        currentParameters.totalNumber = c.totalNumber;
        fixture::setTick(99999);
        initWorld(640, 480);
        ASSERT_EQ(flock.size(), c.size) << c.label;
        // This form of std::equal reads as many creatures from the copy as the flock holds, so the
        // size is asserted first. For an empty flock it is trivially true.
        EXPECT_TRUE(std::equal(flock.begin(), flock.end(), before.begin(), sameCreature))
            << c.label;
    }
}

struct ResizePlace {
    float x, y;
};
struct ResizeCase {
    const char* label;
    int width, height;
    float worldWidth, worldHeight, pixelsPerUnit;
    ResizePlace before, after;  // the places worked out by hand from the two extents' ratios
};
// Each row starts from 800 x 600, extents 1 x 0.75, and a place is multiplied by new extent / old
// extent on each axis. Nothing is clamped: y = 1.5 becomes 1.5 x (1 / 0.75) = 2.
const ResizeCase resizeCases[] = {
    // 0.5 x 0.75 and 0.375 x (1 / 0.75): 0.375 and 0.49999999999999997, single 0.5.
    {"landscape to portrait, the centre",
     600,
     800,
     0.75f,
     1.0f,
     800.0f,
     {0.5f, 0.375f},
     {0.375f, 0.5f}},
    {"landscape to portrait, the far corner",
     600,
     800,
     0.75f,
     1.0f,
     800.0f,
     {1.0f, 0.75f},
     {0.75f, 1.0f}},
    // 0.75 x (0.5 / 0.75) is 0.49999999999999997 in double, single 0.5; x keeps its place.
    {"lower and wider", 1024, 512, 1.0f, 0.5f, 1024.0f, {0.25f, 0.75f}, {0.25f, 0.5f}},
    {"the same shape, larger", 1600, 1200, 1.0f, 0.75f, 1600.0f, {0.125f, 0.5f}, {0.125f, 0.5f}},
    {"a creature outside stays as far out",
     800,
     800,
     1.0f,
     1.0f,
     800.0f,
     {-0.5f, 1.5f},
     {-0.5f, 2.0f}},
    {"no width keeps everything", 0, 600, 1.0f, 0.75f, 800.0f, {0.5f, 0.375f}, {0.5f, 0.375f}},
    {"no height keeps everything", 600, 0, 1.0f, 0.75f, 800.0f, {0.5f, 0.375f}, {0.5f, 0.375f}},
};

TEST(ResizeWorld, TakesTheNewShapeAndSpreadsTheFlockOverIt) {
    for (const ResizeCase& c : resizeCases) {
        resetCoreState();
        currentParameters.totalNumber = 1;
        initWorld(800, 600);
        flock.front().x = c.before.x;
        flock.front().y = c.before.y;
        resizeWorld(c.width, c.height);
        EXPECT_EQ(world.worldWidth, c.worldWidth) << c.label;
        EXPECT_EQ(world.worldHeight, c.worldHeight) << c.label;
        EXPECT_EQ(world.pixelsPerUnit, c.pixelsPerUnit) << c.label;
        EXPECT_EQ(flock.front().x, c.after.x) << c.label;
        EXPECT_EQ(flock.front().y, c.after.y) << c.label;
        EXPECT_EQ(flock.size(), 1u) << c.label;
    }
}

}  // namespace
}  // namespace saver
