/*
 * Checks how the count of others in sight becomes a mood, and how each mood becomes a speed, which
 * steerCreature returns, and a turn rate, which it writes into the creature. The parameters, the
 * flock and the random generator are shared by the whole program, so each test starts from a reset
 * and then sets what it depends on. Ok and Crowd are steered with an empty queue, while for Panic
 * perceiveFlock must first fill the queue from which the nearest are taken. Crowd's random turn is
 * made predictable by working back from a wanted draw to the seed that gives it.
 */
#include "flock/steering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "flock/perception.h"
#include "flock/random.h"
#include "flock/world.h"
#include "support/core_state.h"

namespace saver {
namespace {

// The seed after which the generator's next draw is r: the state that, stepped once, has r in
// bits 16 to 30 and zeros elsewhere.
std::uint32_t seedForDraw(int r) {
    // An odd number is its own inverse modulo 8, so the start already has three low bits right.
    // The rounds bring that to 6, 12, 24 and then past the 32 needed.
    std::uint32_t inverse = 214013u;  // Newton's iteration doubles the correct low bits each time
    for (int i = 0; i < 5; ++i) {
        inverse *= 2u - 214013u * inverse;
    }
    // Undoes one step of the generator, state * 214013 + 2531011 modulo 2^32; unsigned arithmetic
    // wraps just as the generator does. For r = 1 the stepped state is 65536, whose bits 16 to 30
    // hold 1.
    return ((std::uint32_t(r) << 16) - 2531011u) * inverse;
}

class Steering : public ::testing::Test {
  protected:
    // Without this, parameters set by one test would still hold in the next.
    void SetUp() override { fixture::resetCoreState(); }
};

TEST_F(Steering, MoodFollowsTheThresholds) {
    struct Case {
        const char* label;
        std::int32_t panicNumber, crowdNumber, visibleCount;
        Mood expected;
    };
    // Panic holds up to and including its number, Crowd from its number on, and Panic is decided
    // first. With 3 and 2, a count of 3 meets both bounds and is Panic, while 4 meets the crowd
    // bound alone.
    const Case cases[] = {
        {"defaults, nobody in sight", 3, 6, 0, Mood::Panic},
        {"defaults, 3 in sight", 3, 6, 3, Mood::Panic},
        {"defaults, 4 in sight", 3, 6, 4, Mood::Ok},
        {"defaults, 5 in sight", 3, 6, 5, Mood::Ok},
        {"defaults, 6 in sight", 3, 6, 6, Mood::Crowd},
        {"defaults, 40 in sight", 3, 6, 40, Mood::Crowd},
        {"negative panic number never panics", -1, 6, 0, Mood::Ok},
        {"crowd at panic + 1 leaves no Ok", 3, 4, 4, Mood::Crowd},
        {"crowd at panic + 1, at the panic bound", 3, 4, 3, Mood::Panic},
        {"both bounds met is Panic", 3, 2, 3, Mood::Panic},
        {"both bounds met, above panic", 3, 2, 4, Mood::Crowd},
    };
    for (const Case& c : cases) {
        currentParameters.panicNumber = c.panicNumber;
        currentParameters.crowdNumber = c.crowdNumber;
        EXPECT_EQ(chooseMood(c.visibleCount), c.expected) << c.label;
    }
}

TEST_F(Steering, OkFliesStraightAtNormalSpeed) {
    // The turn rate starts at 0.7, so the 0 expected below shows that Ok overwrites it.
    Creature creature{0.5f, 0.5f, 0.0f, 1.0f, 0.7f};
    NeighbourQueue queue;
    EXPECT_EQ(steerCreature(creature, Mood::Ok, queue), currentParameters.normalSpeed);
    EXPECT_EQ(creature.turnRate, 0.0f);
}

TEST_F(Steering, CrowdTurnsByOneRandomDraw) {
    // Exact values, worked out apart from the code: a = 2r x 9.5876727e-05, less one turn of
    // 6.2831855 when above 3.1415927, times the rotation speed, rounded to single.
    struct Case {
        const char* label;
        int r;
        float rotationSpeed;
        float turnRate;
    };
    // For draw 16384, 32768 x 9.5876727e-05 is about 3.1416886, just above pi, so one turn is
    // taken off and about -3.1414969 is left. Draw 16383 stays just below pi and is kept, so the
    // two rows hold the limit from both sides.
    const Case cases[] = {
        {"draw 0 does not turn", 0, 1.0f, 0.0f},
        {"draw 1 turns by two steps of pi / 32767", 1, 1.0f, 0.000191753454f},
        {"draw 16383 turns a hair short of pi", 16383, 1.0f, 3.14149690f},
        {"draw 16384 is brought back by one turn", 16384, 1.0f, -3.14149690f},
        {"draw 32767 turns a hair short of zero", 32767, 1.0f, -6.49160938e-08f},
        {"the turn is scaled by the rotation speed", 16383, 0.002f, 0.00628299406f},
    };
    for (const Case& c : cases) {
        currentParameters.rotationSpeed = c.rotationSpeed;
        seedRandom(seedForDraw(c.r));
        Creature creature{0.5f, 0.5f, 0.0f, 1.0f, 0.0f};
        NeighbourQueue queue;
        EXPECT_EQ(steerCreature(creature, Mood::Crowd, queue), currentParameters.crowdSpeed)
            << c.label;
        EXPECT_EQ(creature.turnRate, c.turnRate) << c.label;

        // The first draw from this seed is the one the turn uses, and the second is what the
        // generator must give next. Seeding once more before steering puts it back at the same
        // start, so taking no draw or two would shift the sequence.
        seedRandom(seedForDraw(c.r));
        randomDraw();
        const int following = randomDraw();
        seedRandom(seedForDraw(c.r));
        steerCreature(creature, Mood::Crowd, queue);
        EXPECT_EQ(randomDraw(), following) << c.label << ": exactly one draw is taken";
    }
}

TEST_F(Steering, PanicHeadingErrorIsCorrectedOnceEachWay) {
    // Expected errors to seven digits; the tolerance is half a unit of the last one, tight
    // enough to tell the single-precision two pi from the exact one.
    struct Case {
        const char* label;
        double bearing;
        float heading;
        double expected;
    };
    // The error is bearing less heading, with one turn added below -pi or taken above pi: 0.5 - 6
    // = -5.5 becomes 0.7831855. The last row stays outside that range, as -10 plus one turn is
    // still -3.7168145.
    const Case cases[] = {
        {"error -5.5 gets one turn added", 0.5, 6.0f, 0.7831855},
        {"error 6.0 after a wall reflection gets one turn taken", 3.0, -3.0f, -0.2831855},
        {"small error kept", 0.5, 0.25f, 0.25},
        {"error exactly minus pi is kept", 0.0, pi, -3.1415927},
        {"an error beyond two turns is corrected once only", 0.0, 10.0f, -3.7168145},
    };
    for (const Case& c : cases) {
        // The single-precision two pi lies about 1.7e-7 above the exact one, more than three times
        // this tolerance.
        EXPECT_NEAR(headingError(c.bearing, c.heading), c.expected, 5e-8) << c.label;
    }
}

TEST_F(Steering, PanicTurnsTowardTheCentroidOfTheNearestTaken) {
    // The creature at the centre heads along +x; its others lie below, right and far left.
    flock = {{0.5f, 0.5f, 0.0f, 0.0f, 0.0f},
             {0.5f, 0.6f, 0.0f, 0.0f, 0.0f},
             {0.7f, 0.5f, 0.0f, 0.0f, 0.0f},
             {0.0f, 0.5f, 0.0f, 0.0f, 0.0f}};
    Creature& self = flock.front();
    struct Case {
        const char* label;
        std::int32_t considered;
        double centroidX, centroidY;  // expected, approximately
    };
    const Case cases[] = {
        {"one taken: toward the nearest", 1, 0.5, 0.6},
        {"two taken", 2, 0.6, 0.55},
        {"more than there are: all others", 9, 1.2 / 3, 1.6 / 3},
    };
    // With rotation speed 1 and heading 0, the turn rate is the bearing of the centroid itself, pi
    // / 2 for the first case.
    currentParameters.rotationSpeed = 1.0f;
    for (const Case& c : cases) {
        currentParameters.consideredNumber = c.considered;
        // Steering takes creatures out of the queue, so each case fills a new one.
        NeighbourQueue queue;
        perceiveFlock(self, queue);
        EXPECT_EQ(steerCreature(self, Mood::Panic, queue), currentParameters.panicSpeed) << c.label;
        const double bearing = std::atan2(c.centroidY - 0.5, c.centroidX - 0.5);
        EXPECT_NEAR(self.turnRate, bearing, 1e-6) << c.label;
    }
}

TEST_F(Steering, PanicWithoutNeighboursFliesStraightOn) {
    struct Case {
        const char* label;
        std::int32_t flockSize, considered;
    };
    // With no others to average there is no centroid to turn toward, whether the flock holds none
    // or the considered number allows none. INT32_MIN has no positive counterpart in 32 bits, so
    // it also tries the arithmetic on that number.
    const Case cases[] = {
        {"a flock of one", 1, 5},
        {"considered number 0", 4, 0},
        {"negative considered number", 4, -3},
        {"smallest considered number", 4, INT32_MIN},
    };
    for (const Case& c : cases) {
        resizeFlock(0);
        for (std::int32_t i = 0; i < c.flockSize; ++i) {
            // The turn rate of 0.3 must be gone after steering, as the check for 0 below requires.
            flock.push_back({0.1f * float(i), 0.5f, 0.0f, 2.0f, 0.3f});
        }
        currentParameters.consideredNumber = c.considered;
        NeighbourQueue queue;
        Creature& self = flock.front();
        perceiveFlock(self, queue);
        EXPECT_EQ(steerCreature(self, Mood::Panic, queue), currentParameters.panicSpeed) << c.label;
        EXPECT_EQ(self.turnRate, 0.0f) << c.label;
        // The queue holds the others without the creature itself, 3 in a flock of four and 0 in a
        // flock of one.
        EXPECT_EQ(queue.size(), std::size_t(c.flockSize - 1)) << c.label << ": nothing taken";
    }
}

}  // namespace
}  // namespace saver
