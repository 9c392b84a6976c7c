// Runs out of memory on purpose while a run's flock is made a batch at a time and fitted.
#include <gtest/gtest.h>

#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "flock/frame_run.h"
#include "flock/frame_step.h"
#include "flock/world.h"
#include "support/allocation_control.h"
#include "support/core_state.h"

namespace saver {
namespace {

TEST(FlockBuildMemory, RunningOutWhileMakingEndsTheBuildAndGivesBackAnEighth) {
    fixture::resetCoreState();
    currentParameters.totalNumber = 1000;
    setUpWorld(800, 600);
    // Each creature takes one allocation, so the 65th creature of the batch is the first to be
    // refused.
    fixture::failAllocationsAfter(64);
    // A batch of 500 out of 1000 that succeeded would leave the build unfinished, so true here can
    // only come from the refused allocation.
    const bool ended = bringFlockToward(500);
    // Allocation works again before the checks, since a failing check builds its message on the
    // heap.
    fixture::failAllocationsAfter(-1);

    EXPECT_TRUE(ended) << "a build that memory cannot hold is over";
    EXPECT_EQ(flock.size(), 56u) << "64 made, an eighth of them given back";
}

TEST(FlockBuildMemory, FittingTriesOnceOrDropsAnEighthAtEachStep) {
    fixture::resetCoreState();
    currentParameters.totalNumber = 40;
    initWorld(800, 600);
    EXPECT_TRUE(fitFlockToMemoryStep(1024)) << "memory holds 40 and their frame";
    EXPECT_EQ(flock.size(), 40u);

    // 40 - 5 - 1 = 34, then 34 - 4 - 1 = 29, each step one try.
    fixture::failAllocationsAfter(0);
    const bool firstFits = fitFlockToMemoryStep(1024);
    const std::size_t afterFirst = flock.size();
    const bool secondFits = fitFlockToMemoryStep(1024);
    const std::size_t afterSecond = flock.size();
    int steps = 2;
    // Allocations are still refused here. From 7 creatures down an eighth rounds to 0, so the one
    // more is what still shrinks the flock (7, 6, 5 and on to 0) and lets the loop end.
    while (!fitFlockToMemoryStep(1024)) {
        ++steps;
    }
    fixture::failAllocationsAfter(-1);

    EXPECT_FALSE(firstFits);
    EXPECT_EQ(afterFirst, 34u);
    EXPECT_FALSE(secondFits);
    EXPECT_EQ(afterSecond, 29u);
    EXPECT_TRUE(flock.empty()) << "where nothing fits, the flock ends empty";
    EXPECT_LT(steps, 40) << "an eighth and one more at each step";
}

TEST(FlockBuildMemory, ABudgetThatHoldsTheCreaturesButNotTheirFramesCutsTheFlockToFit) {
    fixture::resetCoreState();
    // Storage kept from an earlier frame would count as live in the budget below, and the fitting
    // could reuse it without asking for new bytes.
    releaseFrameStorage();
    currentParameters.totalNumber = 100000;
    // 4 MB of creatures fit the budget; their frames, at about 140 bytes more each, do not.
    constexpr std::size_t spareBytes = std::size_t(2) << 20;
    const std::size_t budget = fixture::liveBytes() + (std::size_t(8) << 20);
    fixture::limitLiveBytes(budget);
    initWorld(800, 600);
    const std::size_t made = flock.size();
    // With 2 of the 8 MB spare, 6 MB at about 40 + 140 bytes a creature hold roughly 35000, so it
    // takes several calls.
    while (!fitFlockToMemoryStep(spareBytes)) {
    }
    const std::size_t held = fixture::liveBytes();
    fixture::limitLiveBytes(fixture::noByteBudget);

    EXPECT_EQ(made, 100000u) << "the creatures are made whole";
    EXPECT_GT(flock.size(), 0u) << "the fitting keeps what the budget holds";
    EXPECT_LT(flock.size(), 100000u);
    EXPECT_LE(held + spareBytes, budget) << "what is kept leaves the spare bytes free";
}

}  // namespace
}  // namespace saver
