/*
 * Every draw advances one shared state, so call order matters.
 */
#include "flock/random.h"

namespace saver {

namespace {
std::uint32_t randomState = 1;
}

void srand(std::uint32_t seed) {
    randomState = seed;
}

int rand() {
    randomState = randomState * 214013u + 2531011u;
    // State 1 steps to 2745024, which gives 41.
    return static_cast<int>((randomState >> 16) & 0x7FFFu);
}

}  // namespace saver
