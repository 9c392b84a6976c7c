#include "flock/frame_step.h"

#include <cstdint>
#include <new>

#include "flock/flock.h"
#include "flock/motion.h"
#include "flock/nearest_others.h"
#include "flock/perception.h"
#include "flock/position_mirror.h"
#include "flock/steering.h"
#include "flock/tick_counter.h"
#include "flock/world.h"

namespace saver {

namespace {

// Storage the frame reuses from one frame to the next, so that a frame of a flock that has kept
// its size allocates nothing.
struct FrameScratch {
    PositionMirror mirror;
    NearestHints hints;
    NeighbourQueue queue;
};
FrameScratch scratch;

bool prepareScratch() {
    try {
        scratch.mirror.refill(flock);
        scratch.hints.fit(flock.size());
        scratch.queue.reserve(flock.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Perceives and steers creature `index`; returns its target speed. The quick pass over the
// mirror decides the count and, nearly always, the nearest others; when it cannot be sure of
// their order the neighbour queue is filled and decides.
float perceiveAndSteer(std::size_t index) {
    Creature& creature = scratch.mirror.creature(index);
    const std::size_t wanted = std::size_t(neighboursToTake(scratch.mirror.size() - 1));
    const NearestOthers nearest = perceiveNearest(scratch.mirror, index, wanted, scratch.hints);
    const Mood mood = chooseMood(nearest.visibleCount);
    if (mood != Mood::Panic) {
        return steerCreature(creature, mood, CentroidSum{});
    }
    if (!nearest.exact) {
        perceiveFlock(creature, scratch.queue);
        return steerCreature(creature, mood, scratch.queue);
    }
    CentroidSum sum;
    for (std::size_t rank = 0; rank < nearest.count; ++rank) {
        sum.add(scratch.mirror.creature(nearest.index[rank]));
    }
    return steerCreature(creature, mood, sum);
}

}  // namespace

void runFrame(FrameTarget& target) {
    const std::uint32_t now = tickCount();
    const std::uint32_t dt = now - world.lastTick;
    if (!prepareScratch()) {
        // Without the storage the frame is left out; the time base stays, so the next frame
        // makes up the elapsed time.
        return;
    }
    target.clearBackBuffer();
    for (std::size_t index = 0; index < scratch.mirror.size(); ++index) {
        Creature& creature = scratch.mirror.creature(index);
        const float targetSpeed = perceiveAndSteer(index);
        const StepVector step = moveCreature(creature, targetSpeed, dt);
        scratch.mirror.update(index);
        target.drawCreature(creature.x, creature.y, step.stepX, step.stepY);
    }
    target.presentBackBuffer();
    world.lastTick = now;
}

}  // namespace saver
