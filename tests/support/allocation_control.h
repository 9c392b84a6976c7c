#pragma once

#include <cstddef>
#include <cstdint>

namespace saver::fixture {

// The global allocation functions of the executable that links allocation_control.cpp count
// every allocation, keep the bytes live at once, and can be made to fail on cue or beyond a
// budget of those bytes.

// From now on, lets `count` allocations succeed and fails every later one; -1 never fails.
void failAllocationsAfter(long count);

// From now on, fails every allocation that would take the bytes live at once (asked for and not
// yet freed) over `budget`, as a machine whose memory is full fails it.
void limitLiveBytes(std::size_t budget);
inline constexpr std::size_t noByteBudget = SIZE_MAX;

// The bytes asked for by the allocations not yet freed.
std::size_t liveBytes();

// The number of allocations made since the program started.
unsigned long allocationCount();

// The bytes asked for by those allocations, freed or not.
unsigned long long allocatedBytes();

}  // namespace saver::fixture
