// A frame stepped in batches, left unfinished and run again, against the plain frame steps; and a
// flock made a batch at a time against one made at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "flock/frame_run.h"
#include "flock/random.h"
#include "flock/world.h"
#include "support/core_state.h"
#include "support/frame_comparison.h"
#include "support/frame_scenarios.h"
#include "support/recording_target.h"

namespace saver {
namespace {

int framesSoFar = 0;

// Each frame is first stepped for a few batches of about a fifth of the flock, no batch at all
// up to all but the last, into a target nobody sees, and abandoned; then it runs whole, in
// batches of another size, so that batches end at other creatures than before.
void frameAbandonedOnceThenRun(FrameTarget& target) {
    const std::size_t batch = flock.size() / 5 + 1;
    const std::size_t batchesBefore = std::size_t(framesSoFar++ % 5);
    fixture::DrawNothing unseen;
    for (std::size_t b = 0; b < batchesBefore && (b + 1) * batch < flock.size(); ++b) {
        stepFrameBatch(unseen, batch);
    }
    abandonFrame();
    do {
        stepFrameBatch(target, 3);
    } while (frameInProgress());
}

TEST(FrameRun, AFrameAbandonedAfterAnyBatchThenRunGivesThePlainSteps) {
    for (const fixture::Scenario& s : fixture::frameScenarios()) {
        framesSoFar = 0;
        EXPECT_EQ(fixture::firstDifferenceFromPlainSteps(s, frameAbandonedOnceThenRun), "")
            << s.label;
    }
}

std::size_t mostSetUpCalls = 0;

// Each frame is begun and abandoned during its set-up, after one call of a batch of one
// creature, then after two, and so on until a call has finished the set-up and stepped a
// creature; then it runs whole, in batches of three. A flock of one would finish its frame in
// the call that finishes the set-up.
void frameAbandonedDuringSetUpThenRun(FrameTarget& target) {
    fixture::DrawNothing unseen;
    for (std::size_t calls = 1; flock.size() > 1; ++calls) {
        bool stepped = false;
        for (std::size_t call = 0; call < calls && !stepped; ++call) {
            stepFrameBatch(unseen, 1);
            stepped = frameProgress().stepped > 0;
        }
        abandonFrame();
        if (stepped) {
            mostSetUpCalls = std::max(mostSetUpCalls, calls);
            break;
        }
    }
    do {
        stepFrameBatch(target, 3);
    } while (frameInProgress());
}

TEST(FrameRun, AFrameAbandonedAfterAnySetUpStepThenRunGivesThePlainSteps) {
    mostSetUpCalls = 0;
    for (const fixture::Scenario& s : fixture::frameScenarios()) {
        EXPECT_EQ(fixture::firstDifferenceFromPlainSteps(s, frameAbandonedDuringSetUpThenRun), "")
            << s.label;
    }
    EXPECT_GT(mostSetUpCalls, 10u) << "some frame's set-up must take many calls";
}

int framesLaidOutAgain = 0;
int framesAbandonedWhileLaidOutAgain = 0;

// Set-up done in a call after the frame's first creatures were stepped is its storage laid out
// again.
bool laidOutAgain(const FrameProgress& before, const FrameProgress& after) {
    return before.stepped > 0 && after.setUp > before.setUp;
}

// Each frame is first stepped in batches of a tenth of the flock, into a target nobody sees,
// until its storage is being laid out again or its last batch is next, and abandoned; then it
// runs whole in batches of a seventh. The scenarios' pauses move most creatures out of their
// place.
void frameAbandonedWhileLaidOutAgainThenRun(FrameTarget& target) {
    const std::size_t tenth = flock.size() / 10 + 1;
    fixture::DrawNothing unseen;
    FrameProgress before{0, 0};
    while (before.stepped + tenth < flock.size()) {
        stepFrameBatch(unseen, tenth);
        const FrameProgress after = frameProgress();
        if (laidOutAgain(before, after)) {
            ++framesAbandonedWhileLaidOutAgain;
            break;
        }
        before = after;
    }
    abandonFrame();
    before = FrameProgress{0, 0};
    bool again = false;
    do {
        stepFrameBatch(target, flock.size() / 7 + 1);
        const FrameProgress after = frameProgress();
        again = again || laidOutAgain(before, after);
        before = after;
    } while (frameInProgress());
    framesLaidOutAgain += again ? 1 : 0;
}

TEST(FrameRun, AFrameLaidOutAgainBetweenBatchesOrAbandonedMeanwhileGivesThePlainSteps) {
    framesLaidOutAgain = 0;
    framesAbandonedWhileLaidOutAgain = 0;
    for (const fixture::Scenario& s : fixture::frameScenarios()) {
        EXPECT_EQ(fixture::firstDifferenceFromPlainSteps(s, frameAbandonedWhileLaidOutAgainThenRun),
                  "")
            << s.label;
    }
    EXPECT_GT(framesLaidOutAgain, 0) << "some frame's storage must be laid out again";
    EXPECT_GT(framesAbandonedWhileLaidOutAgain, 0);
}

// A drawing target that counts the creatures drawn.
class CountingTarget final : public FrameTarget {
  public:
    void clearBackBuffer() override {}
    void drawCreature(float, float, float, float) override { ++drawn; }
    void presentBackBuffer() override {}
    std::size_t drawn = 0;
};

// After an ordinary frame's pause, and after a long one (a long build), which moves nearly every
// creature out of its place and has the storage laid out again in the midst of the frame.
TEST(FrameRun, AFrameOfHundredsOfThousandsIsSetUpAndSteppedABatchAtATime) {
    for (const std::uint32_t elapsed : {16u, 3000u}) {
        SCOPED_TRACE(elapsed);
        fixture::resetCoreState();
        currentParameters.totalNumber = 300000;
        initWorld(800, 600);
        fixture::setTick(1000 + elapsed);
        CountingTarget target;
        const std::size_t setUpPerCall = creaturesPerBatch * setUpPerCreature;
        std::size_t calls = 0;
        std::size_t callsBeforeTheFirstDraw = 0;
        bool again = false;
        FrameProgress before{0, 0};
        bool finished = false;
        while (!finished) {
            const std::size_t drawnBefore = target.drawn;
            finished = stepFrameBatch(target);
            ++calls;
            const FrameProgress after = frameProgress();
            EXPECT_LE(after.setUp - before.setUp, setUpPerCall) << "call " << calls;
            EXPECT_LE(target.drawn - drawnBefore, creaturesPerBatch) << "call " << calls;
            if (target.drawn == 0) {
                ++callsBeforeTheFirstDraw;
            }
            again = again || laidOutAgain(before, after);
            before = after;
            ASSERT_LT(calls, std::size_t(100000)) << "the frame must end";
        }
        EXPECT_EQ(target.drawn, flock.size());
        // Every creature is taken into the grid at least once before any is stepped.
        EXPECT_GE(before.setUp, flock.size());
        EXPECT_GE(callsBeforeTheFirstDraw, flock.size() / setUpPerCall);
        EXPECT_GT(callsBeforeTheFirstDraw, 1u);
        EXPECT_EQ(again, elapsed > 1000u);
    }
}

// An empty flock's storage may be no pointer at all, which memcmp must not be given.
bool sameBits(const std::vector<Creature>& a, const std::vector<Creature>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

TEST(FrameRun, AnAbandonedFramePutsBackTheFlockTheGeneratorAndTheTimeBase) {
    fixture::resetCoreState();
    currentParameters.totalNumber = 300;
    currentParameters.crowdNumber = 2;  // crowded creatures turn at random, drawing numbers
    initWorld(800, 600);
    fixture::setTick(1500);
    const std::vector<Creature> shown(flock.begin(), flock.end());
    const std::uint32_t state = randomState();
    const std::uint32_t timeBase = world.lastTick;

    fixture::RecordingTarget target;
    EXPECT_FALSE(stepFrameBatch(target, 100));
    EXPECT_FALSE(stepFrameBatch(target, 100));
    ASSERT_TRUE(frameInProgress());
    ASSERT_NE(randomState(), state) << "the fixture must have the frame draw numbers";
    abandonFrame();

    EXPECT_FALSE(frameInProgress());
    EXPECT_TRUE(sameBits(std::vector<Creature>(flock.begin(), flock.end()), shown));
    EXPECT_EQ(randomState(), state);
    EXPECT_EQ(world.lastTick, timeBase);
    const bool presented = std::any_of(target.calls.begin(), target.calls.end(), [](auto& call) {
        return call.kind == fixture::RecordingTarget::Kind::Present;
    });
    EXPECT_FALSE(presented);
}

TEST(FlockBuild, AFlockMadeInBatchesIsTheFlockMadeAtOnce) {
    struct Case {
        const char* label;
        std::int32_t before, total;
        std::size_t batch;
    };
    const Case cases[] = {
        {"grown from none", 0, 50, 7},   {"grown from a flock carried over", 20, 50, 8},
        {"cut down", 50, 9, 6},          {"a batch of exactly what is missing", 0, 12, 12},
        {"a negative total", 10, -5, 3},
    };
    for (const Case& c : cases) {
        fixture::resetCoreState();
        currentParameters.totalNumber = c.before;
        initWorld(800, 600);
        const std::vector<Creature> carried(flock.begin(), flock.end());
        currentParameters.totalNumber = c.total;
        fixture::setTick(4321);
        initWorld(800, 600);
        const std::vector<Creature> atOnce(flock.begin(), flock.end());

        flock.assign(carried.begin(), carried.end());
        setUpWorld(800, 600);
        int calls = 1;
        while (!bringFlockToward(c.batch)) {
            ++calls;
        }
        const int batchesNeeded =
            int((atOnce.size() > carried.size() ? atOnce.size() - carried.size()
                                                : carried.size() - atOnce.size()) +
                c.batch - 1) /
            int(c.batch);
        EXPECT_EQ(calls, std::max(batchesNeeded, 1)) << c.label;
        EXPECT_TRUE(sameBits(std::vector<Creature>(flock.begin(), flock.end()), atOnce)) << c.label;
    }
}

TEST(FlockBuild, ABuildLeftOffGoesOnFromItsCreaturesAtTheNextRun) {
    fixture::resetCoreState();
    currentParameters.totalNumber = 40;
    setUpWorld(800, 600);
    bringFlockToward(15);
    bringFlockToward(15);
    ASSERT_EQ(flock.size(), 30u);
    const std::vector<Creature> made(flock.begin(), flock.end());

    fixture::setTick(2000);
    initWorld(800, 600);
    ASSERT_EQ(flock.size(), 40u);
    EXPECT_TRUE(sameBits(std::vector<Creature>(flock.begin(), std::next(flock.begin(), 30)), made))
        << "the creatures made before stay as they were";
}

}  // namespace
}  // namespace saver
