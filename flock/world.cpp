#include "flock/world.h"

#include <cmath>

#include "config/parameter_set.h"
#include "flock/flock.h"
#include "flock/random.h"
#include "flock/tick_counter.h"

namespace saver {

World world{};

void initWorld(std::int32_t width, std::int32_t height) {
    srand(tickCount());
    world.lastTick = tickCount();
    world.worldWidth = 1.0f;
    world.pixelsPerUnit = static_cast<float>(width);
    world.worldHeight = static_cast<float>(double(height) / double(width));
    if (std::isnan(world.worldHeight)) {
        // A window of no size at all has no shape; a square world keeps every creature made
        // for it a number, and creatures outlive the run.
        world.worldHeight = 1.0f;
    }
    if (world.worldHeight > 1.0f) {
        world.worldWidth = static_cast<float>(1.0 / double(world.worldHeight));
        world.worldHeight = 1.0f;
        world.pixelsPerUnit = static_cast<float>(height);
    }
    makeRandomCreature();  // discarded: its two draws shift the sequence the flock gets
    const std::int32_t totalNumber = currentParameters.totalNumber;
    resizeFlock(totalNumber > 0 ? static_cast<std::uint32_t>(totalNumber) : 0u);
}

}  // namespace saver
