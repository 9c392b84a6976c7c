#pragma once

#include <cstdint>

namespace saver {

// The simulation's own generator, the same on every platform: a linear congruential sequence
// whose results are bits 16 to 30 of the state, 0 to 32767. It is never the C library's.
void seedRandom(std::uint32_t seed);
int randomDraw();
// The generator's state, which seedRandom puts back: a frame that is not shown leaves it as it
// was.
std::uint32_t randomState();

// The single-precision value nearest to 1/32767; 32767 times it is a hair below 1.
inline constexpr float randomScale = 1.0f / 32767.0f;

}  // namespace saver
