// The byte budget of the allocation control, which the memory suites trust to fail as a full
// heap would: it counts every form of allocation, refuses beyond the budget, and takes back what
// is freed.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "support/allocation_control.h"

namespace saver {
namespace {

// Called rather than new-expressions, which the compiler may leave out.
void* allocate(std::size_t size, std::size_t alignment) {
    return alignment == 0 ? ::operator new(size)
                          : ::operator new(size, std::align_val_t(alignment));
}

void release(void* block, std::size_t alignment) {
    if (alignment == 0) {
        ::operator delete(block);
    } else {
        ::operator delete(block, std::align_val_t(alignment));
    }
}

bool refused(std::size_t size, std::size_t alignment) {
    try {
        release(allocate(size, alignment), alignment);
    } catch (const std::bad_alloc&) {
        return true;
    }
    return false;
}

TEST(AllocationBudget, EveryFormIsCountedRefusedBeyondTheBudgetAndGivenBack) {
    struct Case {
        const char* label;
        std::size_t alignment;  // 0: the plain form
    };
    const Case cases[] = {{"plain", 0}, {"aligned to 64", 64}, {"aligned to 4096", 4096}};
    for (const Case& c : cases) {
        const std::size_t before = fixture::liveBytes();
        fixture::limitLiveBytes(before + 1000);
        void* first = allocate(600, c.alignment);
        const std::size_t withFirst = fixture::liveBytes();
        const bool secondRefused = refused(600, c.alignment);
        const bool smallerRefused = refused(400, c.alignment);
        release(first, c.alignment);
        const std::size_t afterRelease = fixture::liveBytes();
        const bool secondRefusedAfterRelease = refused(600, c.alignment);
        fixture::limitLiveBytes(fixture::noByteBudget);

        EXPECT_EQ(withFirst, before + 600) << c.label;
        if (c.alignment != 0) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % c.alignment, 0u) << c.label;
        }
        EXPECT_TRUE(secondRefused) << c.label << ": 1200 bytes live would pass the budget";
        EXPECT_FALSE(smallerRefused) << c.label << ": 1000 bytes live are within it";
        EXPECT_EQ(afterRelease, before) << c.label;
        EXPECT_FALSE(secondRefusedAfterRelease) << c.label << ": what was freed is taken back";
    }
}

}  // namespace
}  // namespace saver
