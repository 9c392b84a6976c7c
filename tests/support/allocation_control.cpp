// Replaces the global allocation functions, so that a suite can count what the code asks of the
// heap and make the heap refuse: after a number of allocations, or beyond a budget of live bytes.
// Every block carries its size in front of it, so that its release gives that much back.
#include "allocation_control.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

long allocationsBeforeFailure = -1;  // -1: never fail
unsigned long allocationsMade = 0;
unsigned long long bytesAllocated = 0;
std::size_t bytesLive = 0;
std::size_t liveByteBudget = saver::fixture::noByteBudget;

// Stored just before each block handed out.
struct BlockHeader {
    void* start;       // what malloc gave, which the block lies within
    std::size_t size;  // what was asked for
};

bool withinBudget(std::size_t size) {
    return size <= liveByteBudget && bytesLive <= liveByteBudget - size;
}

void* allocate(std::size_t size, std::size_t alignment) {
    if (allocationsBeforeFailure == 0 || !withinBudget(size)) {
        throw std::bad_alloc();
    }
    // Room for the header and for moving the block up to its alignment.
    const std::size_t room = sizeof(BlockHeader) + alignment - 1;
    void* start = size <= SIZE_MAX - room ? std::malloc(size + room) : nullptr;
    if (start == nullptr) {
        throw std::bad_alloc();
    }
    if (allocationsBeforeFailure > 0) {
        --allocationsBeforeFailure;
    }
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(start) + sizeof(BlockHeader);
    const std::uintptr_t aligned = (first + alignment - 1) & ~std::uintptr_t(alignment - 1);
    unsigned char* block =
        static_cast<unsigned char*>(start) + (aligned - first) + sizeof(BlockHeader);
    const BlockHeader header{start, size};
    std::memcpy(block - sizeof header, &header, sizeof header);
    ++allocationsMade;
    bytesAllocated += size;
    bytesLive += size;
    return block;
}

void release(void* block) {
    if (block == nullptr) {
        return;
    }
    BlockHeader header;
    std::memcpy(&header, static_cast<unsigned char*>(block) - sizeof header, sizeof header);
    bytesLive -= header.size;
    std::free(header.start);
}

}  // namespace

// The array and no-throw forms of the standard library call these.
void* operator new(std::size_t size) {
    return allocate(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* block) noexcept {
    release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    release(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    release(block);
}

namespace saver::fixture {

void failAllocationsAfter(long count) {
    allocationsBeforeFailure = count;
}

void limitLiveBytes(std::size_t budget) {
    liveByteBudget = budget;
}

std::size_t liveBytes() {
    return bytesLive;
}

unsigned long allocationCount() {
    return allocationsMade;
}

unsigned long long allocatedBytes() {
    return bytesAllocated;
}

}  // namespace saver::fixture
