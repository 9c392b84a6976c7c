/*
 * Replaces the global operator new and delete with malloc and free, keeping running totals and
 * failing on demand.
 */
#include "allocation_control.h"

#include <cstdlib>
#include <new>

namespace {
long allocationsBeforeFailure = -1;  // -1: never fail
unsigned long allocationsMade = 0;
unsigned long long bytesAllocated = 0;
}  // namespace

void* operator new(std::size_t size) {
    // After failAllocationsAfter(2), two allocations succeed and the third throws; the count stays
    // at 0, so later ones throw too until it is set again.
    if (allocationsBeforeFailure == 0) {
        throw std::bad_alloc();
    }
    if (allocationsBeforeFailure > 0) {
        --allocationsBeforeFailure;
    }
    // malloc(0) may return null, which would look like failure.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        ++allocationsMade;
        bytesAllocated += size;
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

namespace saver::fixture {

void failAllocationsAfter(long count) {
    allocationsBeforeFailure = count;
}

unsigned long allocationCount() {
    return allocationsMade;
}

unsigned long long allocatedBytes() {
    return bytesAllocated;
}

}  // namespace saver::fixture
