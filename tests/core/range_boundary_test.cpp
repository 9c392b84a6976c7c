// Two creatures exactly at the rounded edge of sight: the root of the squared distance, taken
// in double precision, is the range itself or one or a few doubles either side of it, and every
// one of them rounds to the range in single precision. Only a root strictly below the range
// sees the other. The rows' distances were worked out apart from the program, in Python.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "config/parameter_set.h"
#include "creatures/creature.h"
#include "creatures/flock.h"
#include "flock/frame_step.h"
#include "flock/world.h"
#include "support/core_state.h"
#include "support/frame_comparison.h"
#include "support/recording_target.h"

namespace saver {
namespace {

// B stands at (0.07f, 0x1.ffff9cp-31) and A on the x axis at `aX`.
constexpr float bX = 0.07f;
constexpr float bY = 0x1.ffff9cp-31f;
float aX = 0.0f;
float edgeX = 0.0f;  // where A stands when the pair is put on the edge of sight

// Panic number 0 and crowd number 2: seeing B is Ok, not seeing it is Panic, which turns
// toward the nearest other alone.
void seeOneOrPanic(ParameterSet& p) {
    p.panicNumber = 0;
    p.crowdNumber = 2;
    p.consideredNumber = 1;
}

// A first in the flock order, so that it perceives B where B stands; both point left. A third
// creature, when there is one, stands far off, out of A's sight, so that A must count.
void placeThePair() {
    auto it = flock.begin();
    *it++ = Creature{aX, 0.0f, 0.0f, pi, 0.0f};
    *it++ = Creature{bX, bY, 0.0f, pi, 0.0f};
    if (it != flock.end()) {
        *it = Creature{0.9f, 0.7f, 0.0f, pi, 0.0f};
    }
}

struct BoundaryCase {
    const char* label;
    float aX;
    bool seen;  // the root is below 0.07f widened: 0x1.1eb852p-4
};
const BoundaryCase boundaryCases[] = {
    {"A at 0: the root is the range", 0.0f, false},
    {"A at 2^-56: the root is the range, though nearer without rounding", 0x1p-56f, false},
    {"A at -2^-56: the root is one double beyond", -0x1p-56f, false},
    {"A at 2^-55: the root is one double below", 0x1p-55f, true},
    {"A at 2^-54: the root is four doubles below", 0x1p-54f, true},
};

TEST(RangeBoundary, OnlyARootStrictlyBelowTheRangeSeesTheOther) {
    for (const BoundaryCase& c : boundaryCases) {
        for (const std::int32_t size : {2, 3}) {
            const std::string label = std::string(c.label) + ", flock of " + std::to_string(size);
            aX = c.aX;
            fixture::resetCoreState(3000);
            seeOneOrPanic(currentParameters);
            currentParameters.totalNumber = size;
            initWorld(800, 600);
            placeThePair();
            fixture::setTick(3016);
            fixture::RecordingTarget target;
            runFrame(target);
            const Creature& a = flock.front();
            if (c.seen) {
                EXPECT_EQ(a.turnRate, 0.0f) << label << ": Ok flies straight on";
            } else {
                // B lies to the right of A, which points left: a Panic turn of almost -pi.
                EXPECT_LT(a.turnRate, -0.006f) << label << ": Panic turns toward B";
            }
            const fixture::Scenario both{c.label, 3000, size, 6, seeOneOrPanic, placeThePair};
            EXPECT_EQ(fixture::firstDifferenceFromPlainSteps(both), "") << label;
        }
    }
}

// Crowd number 1: seeing B is Crowd, the count's limit, and not seeing it is Panic.
void seeOneOrPanicElseCrowd(ParameterSet& p) {
    seeOneOrPanic(p);
    p.crowdNumber = 1;
}

// The pair well in sight of each other for the first frame, on the edge after it.
void placeThePairInSight() {
    aX = 0.03f;
    placeThePair();
}
void placeThePairOnTheEdge(int frame) {
    if (frame == 1) {
        aX = edgeX;
        placeThePair();
    }
}

// Two frames of `size` creatures for each of the boundary cases, which `vary` puts on the edge
// for the second, held to the plain steps.
void expectTwoFramesAtEachEdge(std::uint32_t seed, std::int32_t size, void (*adjust)(ParameterSet&),
                               void (*arrange)(), void (*vary)(int)) {
    for (const BoundaryCase& c : boundaryCases) {
        edgeX = c.aX;
        const fixture::Scenario s{c.label, seed, size, 2, adjust, arrange, vary};
        EXPECT_EQ(fixture::firstDifferenceFromPlainSteps(s), "") << c.label;
    }
}

TEST(RangeBoundary, ACountThatReachedItsLimitIsToldAgainAtTheEdge) {
    expectTwoFramesAtEachEdge(3300, 3, seeOneOrPanicElseCrowd, placeThePairInSight,
                              placeThePairOnTheEdge);
}

// A, panicking in the first frame, keeps B and C as its nearest; before the second they stand
// well in sight, nearer than the other now on the edge, so that A's look around reaches past
// what it kept and must count that other too. Crowd number 3: seeing it as well is Crowd.
void seeOneOrPanicElseCrowdAtThree(ParameterSet& p) {
    seeOneOrPanic(p);
    p.crowdNumber = 3;
}
void placeAllOutOfSight() {
    auto it = flock.begin();
    *it++ = Creature{edgeX, 0.0f, 0.0f, pi, 0.0f};
    *it++ = Creature{0.5f, 0.5f, 0.0f, pi, 0.0f};
    *it++ = Creature{0.6f, 0.5f, 0.0f, pi, 0.0f};
    *it = Creature{0.9f, 0.9f, 0.0f, pi, 0.0f};
}
void bringTheKeptNearOfTheEdge(int frame) {
    if (frame == 1) {
        auto it = flock.begin();
        *it++ = Creature{edgeX, 0.0f, 0.0f, pi, 0.0f};
        *it++ = Creature{edgeX, 0.02f, 0.0f, pi, 0.0f};
        *it++ = Creature{edgeX, 0.03f, 0.0f, pi, 0.0f};
        *it = Creature{bX, bY, 0.0f, pi, 0.0f};
    }
}

TEST(RangeBoundary, ALookCountsAnOtherOnTheEdgeBeyondTheNearestItKept) {
    expectTwoFramesAtEachEdge(3400, 4, seeOneOrPanicElseCrowdAtThree, placeAllOutOfSight,
                              bringTheKeptNearOfTheEdge);
}

// A flock in a square of side 0.1 with a range just over its diagonal: whether the range still
// reaches past everyone is decided anew as creatures move out of the square during the frame.
void placeInASmallSquare() {
    std::uint32_t step = 0;
    for (Creature& c : flock) {
        c.x = 0.45f + 0.1f * float(step % 17) / 16.0f;
        c.y = 0.30f + 0.1f * float(step / 17 % 17) / 16.0f;
        c.heading = 0.37f * float(step++);
    }
}

TEST(RangeBoundary, ARangeJustOverTheFlockFollowsTheCreaturesAsTheyMove) {
    const fixture::Scenario s{"range just over the flock's diagonal",
                              3100,
                              289,
                              24,
                              [](ParameterSet& p) {
                                  p.visibilityRange = 0.1415f;
                                  p.panicNumber = 287;  // Panic unless every other is seen
                                  p.crowdNumber = 1000;
                                  p.panicSpeed = 2.0f;
                              },
                              placeInASmallSquare};
    EXPECT_EQ(fixture::firstDifferenceFromPlainSteps(s), "") << s.label;
}

// Everyone in sight of everyone, and Panic for any creature that misses one. The first creature
// flies off to infinity in the first frame; the others, seeing one fewer, panic and follow.
TEST(RangeBoundary, ACreatureThatFliesOffToInfinityIsSeenNoMore) {
    const fixture::Scenario s{"range 1e30, one flying off to infinity",
                              3200,
                              50,
                              8,
                              [](ParameterSet& p) {
                                  p.visibilityRange = 1e30f;
                                  p.panicNumber = 48;
                                  p.crowdNumber = 1000;
                                  p.panicSpeed = 3e38f;
                                  p.acceleration = 1e30f;
                              },
                              [] { flock.front().speed = std::numeric_limits<float>::infinity(); }};
    EXPECT_EQ(fixture::firstDifferenceFromPlainSteps(s), "") << s.label;
}

}  // namespace
}  // namespace saver
