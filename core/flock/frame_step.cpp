// One frame of the simulation: each creature perceives, steers and moves in flock order, and is
// drawn.
#include "flock/frame_step.h"

#include <cmath>
#include <cstdint>
#include <new>

#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "flock/motion.h"
#include "flock/perception.h"
#include "flock/steering.h"
#include "flock/tick_counter.h"
#include "flock/world.h"
#include "neighbours/neighbour_search.h"

namespace saver {

namespace {

// The range the moods are counted within, or 0 when no count can change a mood.
double countingRange() {
    const auto others = static_cast<std::int32_t>(flock.empty() ? 0 : flock.size() - 1);
    return chooseMood(0) == chooseMood(others) ? 0.0 : double(currentParameters.visibilityRange);
}

// Storage the frame reuses from one frame to the next, so that a frame of a flock that has kept
// its size allocates nothing.
struct FrameScratch {
    NeighbourSearch search;
    NeighbourQueue queue;
};
FrameScratch scratch;

// Emptied first, so that growing its room copies nothing.
void makeRoomForQueue() {
    scratch.queue.clear();
    scratch.queue.reserve(flock.size());
}

std::size_t neighboursWanted() {
    return std::size_t(neighboursToTake(flock.empty() ? 0 : flock.size() - 1));
}

// Perceives and steers creature `index`, which takes `wanted` nearest others when it panics;
// returns its target speed. The search tells the mood and, nearly always, the nearest others;
// where it cannot, the neighbour queue is filled and decides, as in the plain steps.
float perceiveAndSteer(std::size_t index, std::size_t wanted) {
    Creature& creature = scratch.search.creature(index);
    const Mood mood = scratch.search.moodOf(index);
    if (mood != Mood::Panic) {
        return steerCreature(creature, mood, CentroidSum{});
    }
    if (!scratch.search.findNearest(index)) {
        perceiveFlock(creature, scratch.queue);
        return steerCreature(creature, mood, scratch.queue);
    }
    CentroidSum sum;
    for (std::size_t rank = 0; rank < wanted; ++rank) {
        sum.add(scratch.search.creature(scratch.search.nearest(rank)));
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
    stepCreatures(0, scratch.search.size(), dt, target);
    target.presentBackBuffer();
    world.lastTick = now;
}

bool prepareFrameStorage() {
    try {
        beginFrameStorage();
    } catch (const std::bad_alloc&) {
        return false;
    }
    WorkBudget all = WorkBudget::unlimited();
    return stepFrameStorage(all);
}

void makeRoomForFrame() {
    scratch.search.makeRoom(flock.size(), neighboursWanted());
    makeRoomForQueue();
}

void beginFrameStorage() {
    makeRoomForQueue();
    scratch.search.startPreparing(flock, neighboursWanted(), countingRange(), world.worldWidth,
                                  world.worldHeight);
}

bool stepFrameStorage(WorkBudget& budget) {
    return scratch.search.prepareStep(budget);
}

std::size_t placesLeftInFrameStorage() {
    return scratch.search.placesLeft();
}

void beginLayingOutFrameStorageAgain(std::size_t stepped) {
    scratch.search.startLayingAgain(stepped);
}

void releaseFrameStorage() {
    scratch = FrameScratch{};
}

void stepCreatures(std::size_t first, std::size_t end, std::uint32_t dt, FrameTarget& target) {
    const std::size_t wanted = std::size_t(neighboursToTake(scratch.search.size() - 1));
    for (std::size_t index = first; index < end; ++index) {
        Creature& creature = scratch.search.creature(index);
        const float targetSpeed = perceiveAndSteer(index, wanted);
        const StepVector step = moveCreature(creature, targetSpeed, dt);
        scratch.search.moved(index);
        target.drawCreature(creature.x, creature.y, step.stepX, step.stepY);
    }
}

}  // namespace saver
