#pragma once

#include <cstdint>

namespace saver {

// Another creature met by a search, with the square of its distance from the searching one.
struct Candidate {
    double square;
    std::uint32_t index;  // flock index
};

}  // namespace saver
