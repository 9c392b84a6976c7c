// The simulation's own random generator, the same sequence on every platform.
#include "flock/random.h"

namespace saver {

namespace {
std::uint32_t generatorState = 1;
}

void seedRandom(std::uint32_t seed) {
    generatorState = seed;
}

int randomDraw() {
    generatorState = generatorState * 214013u + 2531011u;
    return static_cast<int>((generatorState >> 16) & 0x7FFFu);
}

std::uint32_t randomState() {
    return generatorState;
}

}  // namespace saver
