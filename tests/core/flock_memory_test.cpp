// Runs out of memory on purpose while the flock grows.
#include <gtest/gtest.h>

#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "flock/world.h"
#include "support/allocation_control.h"
#include "support/core_state.h"

namespace saver {
namespace {

TEST(ResizeFlock, RunningOutOfMemoryLeavesAUsableFlock) {
    fixture::resetCoreState();
    initWorld(800, 600);
    // The 57 below rests on this start: 50 creatures and the 7 allocations still granted.
    ASSERT_EQ(flock.size(), 50u);

    fixture::failAllocationsAfter(7);
    // Unlike a build in batches, which gives back an eighth when memory runs out, this keeps every
    // creature it made.
    const bool grown = resizeFlock(1000);
    fixture::failAllocationsAfter(-1);

    EXPECT_FALSE(grown);
    EXPECT_EQ(flock.size(), 57u) << "the creatures made before the failure stay";
    // Growing again from 57 needs only 3 new creatures.
    EXPECT_TRUE(resizeFlock(60));
    EXPECT_EQ(flock.size(), 60u);
    EXPECT_TRUE(resizeFlock(10));
    EXPECT_EQ(flock.size(), 10u);
}

}  // namespace
}  // namespace saver
