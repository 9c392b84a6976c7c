#pragma once

#include <cstdint>

#include "creatures/creature.h"

namespace saver {

// The positions of the nearest others a panicking creature steers toward, summed nearest first
// in single precision, and how many were taken. The neighbour search sums with it too, to tell
// where the order of others at one distance cannot change the sum.
struct CentroidSum {
    float sumX = 0.0f;
    float sumY = 0.0f;
    std::int32_t taken = 0;

    // Defined here, so that a frame summing the nearest of every panicking creature keeps the
    // sums in registers.
    void add(const Creature& other) {
        sumX = static_cast<float>(double(sumX) + double(other.x));
        sumY = static_cast<float>(double(sumY) + double(other.y));
        ++taken;
    }
};

}  // namespace saver
