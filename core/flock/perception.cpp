// The plain steps' perception: every other creature of the flock pushed onto the queue.
#include "flock/perception.h"

#include "config/parameter_set.h"
#include "creatures/flock.h"

namespace saver {

std::int32_t perceiveFlock(const Creature& creature, NeighbourQueue& queue) {
    queue.clear();
    std::int32_t visibleCount = 0;
    for (const Creature& other : flock) {
        // Told apart by address: a copy of a record would meet its original at distance 0.
        if (&other == &creature) {
            continue;
        }
        const double d = perceivedDistance(creature.x, creature.y, other.x, other.y);
        // A NaN distance fails this test, yet is still queued.
        if (d < double(currentParameters.visibilityRange)) {
            ++visibleCount;
        }
        queue.push(NeighbourEntry{&other, static_cast<float>(d)});
    }
    return visibleCount;
}

}  // namespace saver
