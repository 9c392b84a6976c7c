#pragma once

#include <cstddef>

namespace saver {

// The most nearest others a search puts in the queue's order itself; a creature that needs more
// told apart is left to the queue.
inline constexpr std::size_t mostOrdered = 32;

}  // namespace saver
