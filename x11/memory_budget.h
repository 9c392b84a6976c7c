#pragma once

#include <cstddef>

namespace saver {

// Lowers the process's address-space limit so that the saver may take at most half of the
// machine's physical memory more than it holds now, or less where the limit already says so:
// a flock too large for the machine then runs out as an allocation that the core answers by
// cutting the flock, rather than the machine running out of memory for everyone.
void limitMemoryToBudget();

// What memory must keep free beside the flock and the frame's storage, for Xlib's buffers and
// the run's own few allocations.
inline constexpr std::size_t spareBytesForX = std::size_t(32) << 20;

}  // namespace saver
