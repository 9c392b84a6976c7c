// The simulation's own random generator, the same sequence on every platform.
#include "flock/random.h"

namespace saver {

namespace {
std::uint32_t randomState = 1;
}

void seedRandom(std::uint32_t seed) {
    randomState = seed;
}

int randomDraw() {
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFFu);
}

}  // namespace saver
