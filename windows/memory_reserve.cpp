// Keeps the C++ runtime able to throw std::bad_alloc when a huge flock has taken all memory. The
// runtime takes each exception from malloc, and only where malloc fails from an emergency pool,
// whose lock (under the posix thread model) makes its own state with malloc at its first use:
// with the heap full that lock fails and throws in turn, again and again, until the stack
// overflows and the program dies. Memory given back to the heap just before bad_alloc is thrown
// lets malloc serve the exception, and the pool is never reached.
#include "memory_reserve.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace saver {

namespace {

// Room for many exceptions, and small enough to lie within the heap's own blocks, which a small
// allocation can reuse, rather than in a mapping of its own given back to the system.
constexpr std::size_t reserveBytes = std::size_t(64) << 10;
void* reserve = nullptr;

// Fails the allocation rather than retrying it, which would spend the reserve on the request
// itself and leave the next failure with nothing.
[[noreturn]] void failWithReserveGivenBack() {
    std::free(reserve);
    reserve = nullptr;
    throw std::bad_alloc();
}

}  // namespace

void prepareForOutOfMemory() {
    // The thread's exception state and the sorted unwinding tables are made at its first throw.
    try {
        throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
    }
    restoreMemoryReserve();
    std::set_new_handler(failWithReserveGivenBack);
}

void restoreMemoryReserve() {
    if (reserve == nullptr) {
        reserve = std::malloc(reserveBytes);
    }
}

}  // namespace saver
