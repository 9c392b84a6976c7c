#pragma once

#include <bit>
#include <cstddef>

namespace saver {

// Places in a neighbour queue's heap, whose entry i has the children 2i + 1 and 2i + 2.

inline std::size_t parentOf(std::size_t place) {
    return (place - 1) / 2;
}

inline std::size_t depthOf(std::size_t place) {
    return std::size_t(std::bit_width(place + 1)) - 1;
}

// Whether `place` lies in the subtree below place `above`, `above` itself left out.
inline bool isBelow(std::size_t place, std::size_t above) {
    return place > above && ((place + 1) >> (depthOf(place) - depthOf(above))) == above + 1;
}

}  // namespace saver
