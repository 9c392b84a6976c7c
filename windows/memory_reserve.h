#pragma once

namespace saver {

// Readies the C++ runtime to throw std::bad_alloc once a huge flock has taken all memory: makes
// the thread's exception state and unwinding tables now, keeps a reserve of heap memory, and
// installs the new handler that gives the reserve back and throws, so that the exception itself
// finds room. Called once, at the program's start.
void prepareForOutOfMemory();

// Makes the reserve anew where a failed allocation gave it back and memory allows it again;
// nothing while it is kept. Called before each step of a run, none of which fails more than
// one allocation.
void restoreMemoryReserve();

}  // namespace saver
