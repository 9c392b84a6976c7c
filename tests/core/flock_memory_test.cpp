// Runs out of memory on purpose while the flock grows. The global allocation functions are
// replaced in this executable only, so that an allocation can be made to fail on cue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "config/parameter_set.h"
#include "flock/flock.h"
#include "flock/world.h"
#include "tests/support/core_state.h"

namespace {
long allocationsBeforeFailure = -1;  // -1: never fail
}

void* operator new(std::size_t size) {
    if (allocationsBeforeFailure == 0) {
        throw std::bad_alloc();
    }
    if (allocationsBeforeFailure > 0) {
        --allocationsBeforeFailure;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace saver {
namespace {

TEST(ResizeFlock, RunningOutOfMemoryLeavesAUsableFlock) {
    fixture::resetCoreState();
    initWorld(800, 600);
    ASSERT_EQ(flock.size(), 50u);

    allocationsBeforeFailure = 7;
    const bool grown = resizeFlock(1000);
    allocationsBeforeFailure = -1;

    EXPECT_FALSE(grown);
    EXPECT_EQ(flock.size(), 57u) << "the creatures made before the failure stay";
    EXPECT_TRUE(resizeFlock(60));
    EXPECT_EQ(flock.size(), 60u);
    EXPECT_TRUE(resizeFlock(10));
    EXPECT_EQ(flock.size(), 10u);
}

}  // namespace
}  // namespace saver
