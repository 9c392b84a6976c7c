// A failed allocation caught once the heap is full, each time it fills. Run in a process of its
// own, under an address-space limit where the build is 64-bit, so that the heap can be filled
// and nothing else in the process has met the end of memory before.
#include "memory_reserve.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>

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

// Without the reserve the runtime finds no memory for the exception, and the test process
// dies of a stack overflow rather than failing an expectation.
TEST(MemoryReserve, AnAllocationFailingInAFullHeapIsCaughtEachTimeItFills) {
    prepareForOutOfMemory();
    bool caught[2] = {};
    for (bool& caughtThisTime : caught) {
        HeldBlock* held = fillHeap();
        caughtThisTime = allocationFailureIsCaught();
        giveBack(held);
        restoreMemoryReserve();
    }
    EXPECT_TRUE(caught[0]) << "the heap full for the first time";
    EXPECT_TRUE(caught[1]) << "the heap full again, once the reserve was made anew";
}

}  // namespace
}  // namespace saver
