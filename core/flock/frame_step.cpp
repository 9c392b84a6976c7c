#include "flock/frame_step.h"

#include <cmath>
#include <cstdint>
#include <new>

#include "config/parameter_set.h"
#include "flock/flock.h"
#include "flock/motion.h"
#include "flock/nearest_others.h"
#include "flock/perception.h"
#include "flock/spatial_grid.h"
#include "flock/steering.h"
#include "flock/tick_counter.h"
#include "flock/visible_count.h"
#include "flock/world.h"

namespace saver {

namespace {

// Cells for about four creatures each, so that the cells around a creature hold a few others;
// the range may ask for larger or smaller ones within bounds.
constexpr std::size_t creaturesPerCell = 4;

// The range the moods are counted within, or 0 when no count can change a mood.
double countingRange() {
    const auto others = static_cast<std::int32_t>(flock.empty() ? 0 : flock.size() - 1);
    return chooseMood(0) == chooseMood(others) ? 0.0 : double(currentParameters.visibilityRange);
}

// Storage the frame reuses from one frame to the next, so that a frame of a flock that has kept
// its size allocates nothing.
struct FrameScratch {
    SpatialGrid grid;
    VisibleCounter counter;
    NearestOthers nearest;
    NeighbourQueue queue;
};
FrameScratch scratch;

void buildScratch() {
    scratch.grid.rebuild(flock, flock.size() / creaturesPerCell, countingRange(), world.worldWidth,
                         world.worldHeight);
    scratch.counter.reserve(flock.size());
    scratch.nearest.reserve(flock.size(),
                            std::size_t(neighboursToTake(flock.empty() ? 0 : flock.size() - 1)));
    scratch.queue.reserve(flock.size());
}

// Perceives and steers creature `index`, which takes `wanted` nearest others when it panics;
// returns its target speed. The grid decides the mood and, nearly always, the nearest others:
// in one pass around the creature when it found its nearest at its last search, else by a count
// and a search of their own. When the order of the nearest is in doubt the neighbour queue is
// filled and decides.
float perceiveAndSteer(std::size_t index, std::size_t wanted) {
    Creature& creature = scratch.grid.creature(index);
    Mood mood = Mood::Panic;
    const bool told = moodUnmeasured(scratch.grid, index, mood);
    const double range = told ? 0.0 : double(currentParameters.visibilityRange);
    std::int32_t visible = 0;
    const bool looked = (!told || mood == Mood::Panic) &&
                        scratch.nearest.lookAround(scratch.grid, index, range, visible);
    if (!told) {
        mood = looked ? chooseMood(visible) : scratch.counter.countedMood(scratch.grid, index);
    }
    if (mood != Mood::Panic) {
        scratch.nearest.forget(index);
        return steerCreature(creature, mood, CentroidSum{});
    }
    const bool found = looked ? scratch.nearest.findLooked(scratch.grid, index, wanted)
                              : scratch.nearest.find(scratch.grid, index, wanted);
    if (!found) {
        perceiveFlock(creature, scratch.queue);
        return steerCreature(creature, mood, scratch.queue);
    }
    CentroidSum sum;
    for (std::size_t rank = 0; rank < wanted; ++rank) {
        sum.add(scratch.grid.creature(scratch.nearest.index(rank)));
    }
    return steerCreature(creature, mood, sum);
}

}  // namespace

void runFrame(FrameTarget& target) {
    const std::uint32_t now = tickCount();
    const std::uint32_t dt = now - world.lastTick;
    if (!prepareFrameStorage()) {
        // Without the storage the frame is left out; the time base stays, so the next frame
        // makes up the elapsed time.
        return;
    }
    target.clearBackBuffer();
    stepCreatures(0, scratch.grid.size(), dt, target);
    target.presentBackBuffer();
    world.lastTick = now;
}

bool prepareFrameStorage() {
    try {
        buildScratch();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void stepCreatures(std::size_t first, std::size_t end, std::uint32_t dt, FrameTarget& target) {
    const std::size_t wanted = std::size_t(neighboursToTake(scratch.grid.size() - 1));
    for (std::size_t index = first; index < end; ++index) {
        Creature& creature = scratch.grid.creature(index);
        const float targetSpeed = perceiveAndSteer(index, wanted);
        const StepVector step = moveCreature(creature, targetSpeed, dt);
        scratch.grid.move(index);
        target.drawCreature(creature.x, creature.y, step.stepX, step.stepY);
    }
}

}  // namespace saver
