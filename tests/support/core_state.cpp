#include "tests/support/core_state.h"

#include <utility>

#include "config/parameter_set.h"
#include "flock/flock.h"
#include "flock/tick_counter.h"

namespace saver::fixture {

namespace {
std::vector<std::uint32_t> tickReadings{0};
std::size_t nextReading = 0;

std::uint32_t readFixedTick() {
    const std::uint32_t tick = tickReadings[nextReading];
    if (nextReading + 1 < tickReadings.size()) {
        ++nextReading;
    }
    return tick;
}
}  // namespace

void setTickReadings(std::vector<std::uint32_t> ticks) {
    tickReadings = std::move(ticks);
    nextReading = 0;
}

void setTick(std::uint32_t tick) {
    setTickReadings({tick});
}

void resetCoreState(std::uint32_t tick) {
    setTick(tick);
    tickCount = readFixedTick;
    applyDefaultParameters(currentParameters);
    resizeFlock(0);
}

}  // namespace saver::fixture
