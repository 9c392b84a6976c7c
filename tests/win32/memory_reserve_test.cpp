// A failed allocation caught once the heap is full, and again when it fills after a saver run.
// Run in a process of its own, under an address-space limit where the build is 64-bit, so that
// the heap can be filled and nothing else in the process has met the end of memory before.
#include "memory_reserve.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>

#include "saver_window_fixture.h"
#include "scripted_run.h"

namespace saver {
namespace {

// A block taken from the heap, holding the one taken before it, so that holding every block
// takes no memory beside them.
struct HeldBlock {
    HeldBlock* before;
};

// Takes blocks, halving their size each time the heap gives none, until it gives none of the
// smallest: after it no allocation succeeds.
HeldBlock* fillHeap() {
    HeldBlock* last = nullptr;
    for (std::size_t size = std::size_t(1) << 20; size >= sizeof(HeldBlock); size /= 2) {
        while (void* block = std::malloc(size)) {
            last = new (block) HeldBlock{last};
        }
    }
    return last;
}

void giveBack(HeldBlock* last) {
    while (last != nullptr) {
        HeldBlock* before = last->before;
        std::free(last);
        last = before;
    }
}

bool allocationFailureIsCaught() {
    try {
        // Called rather than a new-expression, which the compiler may leave out.
        ::operator delete(::operator new(std::size_t(1) << 20));
    } catch (const std::bad_alloc&) {
        return true;
    }
    return false;
}

bool allocationFailureIsCaughtInFullHeap() {
    HeldBlock* held = fillHeap();
    const bool caught = allocationFailureIsCaught();
    giveBack(held);
    return caught;
}

// Without the reserve the runtime finds no memory for the exception, and the test process dies
// of a stack overflow rather than failing an expectation. The first failure spends the reserve;
// the run makes it anew before its steps, as a run does after the failure that cut its flock.
using MemoryReserve = fixture::SaverWindowTest;
TEST_F(MemoryReserve, AnAllocationFailingInAFullHeapIsCaughtAgainAfterASaverRun) {
    prepareForOutOfMemory();
    const bool caughtFirst = allocationFailureIsCaughtInFullHeap();
    fixture::HostWindow host(fixture::hostWidth, fixture::hostHeight);
    const auto run = fixture::runScripted(
        host.handle(), {{2, [](HWND saver) { SendMessageA(saver, WM_KEYDOWN, VK_SPACE, 1); }}});
    const bool caughtAgain = allocationFailureIsCaughtInFullHeap();

    EXPECT_TRUE(caughtFirst) << "the heap full for the first time";
    fixture::expectEndedNormally(run);
    EXPECT_TRUE(caughtAgain) << "the heap full again, after a saver run";
}

}  // namespace
}  // namespace saver
