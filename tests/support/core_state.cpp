#include "tests/support/core_state.h"

#include "config/parameter_set.h"
#include "flock/flock.h"
#include "flock/tick_counter.h"

namespace saver::fixture {

namespace {
std::uint32_t fixedTick = 0;
std::uint32_t readFixedTick() {
    return fixedTick;
}
}  // namespace

void setTick(std::uint32_t tick) {
    fixedTick = tick;
}

void resetCoreState(std::uint32_t tick) {
    setTick(tick);
    tickCount = readFixedTick;
    applyDefaultParameters(currentParameters);
    resizeFlock(0);
}

}  // namespace saver::fixture
