// A frame stepped in batches: the creatures a batch is about to step are copied aside first, so
// that a frame left unfinished can put the flock back as the last frame shown left it. The frame
// reads the tick counter once, at its beginning, as runFrame does.
#include "flock/frame_run.h"

#include <cstdint>
#include <new>
#include <vector>

#include "creatures/flock.h"
#include "flock/random.h"
#include "flock/tick_counter.h"
#include "flock/world.h"

namespace saver {

namespace {

struct FrameInProgress {
    bool layingOut = false;  // its storage being laid out, at its beginning or again
    bool running = false;    // its creatures being stepped
    std::uint32_t now = 0;   // the tick the frame began at
    std::size_t setUp = 0;
    std::size_t stepped = 0;
    std::size_t unsteppedWhenLaidOut = 0;
    Flock::iterator next;  // the first creature not yet stepped
    std::uint32_t randomStateBefore = 0;
    std::vector<Creature> before;  // the stepped creatures as the last frame shown left them
};
FrameInProgress frame;

// Room for the copies of every creature, untouched until each batch fills its part; emptied
// first, so that growing it copies nothing.
void reserveCopies() {
    frame.before.clear();
    frame.before.reserve(flock.size());
}

bool beginFrame() {
    const std::uint32_t now = tickCount();
    try {
        beginFrameStorage();
        reserveCopies();
    } catch (const std::bad_alloc&) {
        return false;
    }
    frame.layingOut = true;
    frame.now = now;
    frame.setUp = 0;
    frame.stepped = 0;
    frame.unsteppedWhenLaidOut = flock.size();
    return true;
}

// Lays out the frame's storage for as much as a batch of `creatures` allows; returns whether it
// is laid out.
bool layOutFrameStorage(std::size_t creatures) {
    WorkBudget budget(creatures * setUpPerCreature);
    const bool ready = stepFrameStorage(budget);
    frame.setUp += budget.used();
    frame.layingOut = !ready;
    return ready;
}

void beginStepping(FrameTarget& target) {
    frame.running = true;
    frame.next = flock.begin();
    frame.randomStateBefore = randomState();
    target.clearBackBuffer();
}

// A creature that moves out of its place in the storage leaves the place behind, which every
// later search near it still passes, and joins the list of the cell it reached. A usual frame
// moves few that far. One that moves nearly every creature far (the first frame after a long
// build flies all the time the build took) would leave the last creatures to step searching
// among millions of places left and of arrivals piled in the border cells. So the storage is
// laid out again over the flock as it stands, once the places left are half as many as the
// creatures that were still to step when it was laid out, and a 64th of the flock (a laying
// out is a pass over the whole flock; fewer left cost its last batches less than one). Laid
// out again, it holds every creature where it is, and no search's result changes.
void layOutAgainWhenWorn() {
    const std::size_t left = placesLeftInFrameStorage();
    if (2 * left < frame.unsteppedWhenLaidOut || 64 * left < flock.size()) {
        return;
    }
    beginLayingOutFrameStorageAgain(frame.stepped);
    frame.layingOut = true;
    frame.unsteppedWhenLaidOut = flock.size() - frame.stepped;
}

}  // namespace

bool stepFrameBatch(FrameTarget& target, std::size_t creatures) {
    if (!frame.layingOut && !frame.running && !beginFrame()) {
        return false;
    }
    if (frame.layingOut) {
        if (!layOutFrameStorage(creatures)) {
            return false;
        }
        if (!frame.running) {
            beginStepping(target);
        }
    }
    const std::size_t end =
        flock.size() - frame.stepped > creatures ? frame.stepped + creatures : flock.size();
    for (std::size_t index = frame.stepped; index < end; ++index, ++frame.next) {
        frame.before.push_back(*frame.next);
    }
    stepCreatures(frame.stepped, end, frame.now - world.lastTick, target);
    frame.stepped = end;
    if (frame.stepped < flock.size()) {
        layOutAgainWhenWorn();
        return false;
    }
    frame.running = false;
    target.presentBackBuffer();
    world.lastTick = frame.now;
    return true;
}

bool frameInProgress() {
    return frame.layingOut || frame.running;
}

FrameProgress frameProgress() {
    return FrameProgress{frame.setUp, frame.stepped};
}

void abandonFrame() {
    // A storage left unfinished is begun anew by the next frame.
    frame.layingOut = false;
    if (!frame.running) {
        return;
    }
    Flock::iterator creature = flock.begin();
    for (const Creature& saved : frame.before) {
        *creature++ = saved;
    }
    seedRandom(frame.randomStateBefore);
    frame.running = false;
}

bool fitFlockToMemoryStep(std::size_t spareBytes) {
    if (flock.empty()) {
        return true;
    }
    try {
        // Blocks no larger than the frame's storage takes, a copy of each creature and a place
        // of two floats and two indices for each, asked for and given back untouched, which
        // costs next to nothing: a flock far too large is cut without building for it.
        const std::size_t count = flock.size();
        ::operator delete(::operator new(count * sizeof(Creature)));
        ::operator delete(::operator new(count*(2 * sizeof(float) + 2 * sizeof(std::uint32_t))));
        makeRoomForFrame();
        reserveCopies();
        // Called rather than a new-expression, which the compiler may leave out.
        ::operator delete(::operator new(spareBytes));
        return true;
    } catch (const std::bad_alloc&) {
    }
    // What was made for this flock goes back first: kept at its size, it would crowd out the
    // storage of every smaller flock tried next, until none was left.
    releaseFrameStorage();
    frame.before = std::vector<Creature>();
    // An eighth at a time: the flock keeps most of what memory allows, and a few steps reach it
    // from a flock that took all memory.
    resizeFlock(static_cast<std::uint32_t>(flock.size() - flock.size() / 8 - 1));
    return flock.empty();
}

bool stepFlockBuild(FlockBuild& build, std::size_t spareBytes) {
    if (!build.made) {
        build.made = bringFlockToward(creaturesMadePerBatch);
    } else if (!build.fitted) {
        build.fitted = fitFlockToMemoryStep(spareBytes);
    }
    return build.fitted;
}

}  // namespace saver
