#include "core_state.h"

#include <utility>

#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "flock/tick_counter.h"
#include "flock/world.h"

namespace saver::fixture {

namespace {
// Setting one tick takes no storage, so that tests that count allocations can step time.
std::uint32_t fixedTick = 0;
std::vector<std::uint32_t> pendingReadings;
std::size_t nextReading = 0;

std::uint32_t readFixedTick() {
    if (nextReading < pendingReadings.size()) {
        fixedTick = pendingReadings[nextReading++];
    }
    return fixedTick;
}
}  // namespace

void setTickReadings(std::vector<std::uint32_t> ticks) {
    pendingReadings = std::move(ticks);
    nextReading = 0;
}

void setTick(std::uint32_t tick) {
    pendingReadings.clear();
    fixedTick = tick;
}

void resetCoreState(std::uint32_t tick) {
    setTick(tick);
    tickCount = readFixedTick;
    applyDefaultParameters(currentParameters);
    resizeFlock(0);
}

}  // namespace saver::fixture
