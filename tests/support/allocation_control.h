#pragma once

namespace saver::fixture {

// The global allocation functions of the executable that links allocation_control.cpp count
// every allocation and can be made to fail on cue.

// From now on, lets `count` allocations succeed and fails every later one; -1 never fails.
void failAllocationsAfter(long count);

// The number of allocations made since the program started.
unsigned long allocationCount();

// The bytes asked for by those allocations, freed or not.
unsigned long long allocatedBytes();

}  // namespace saver::fixture
