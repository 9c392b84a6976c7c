#pragma once

#include <cstddef>

#include "flock/frame_step.h"

namespace saver {

// A frame stepped a batch of creatures at a time, so that a front end can look for what ends the
// run between batches at any flock size. Only a finished frame is presented, and it has the bits
// runFrame gives. A frame that is abandoned puts back the creatures it stepped and the random
// generator, and leaves the time base, so that the flock stands as after the last frame shown.
// While a frame is in progress the flock, the world and the parameters stay as they are: whoever
// changes them abandons the frame first.

// A few milliseconds of stepping on an ordinary machine.
inline constexpr std::size_t creaturesPerBatch = 4096;

// The set-up a batch does in place of stepping a creature, in the units of creatures/work_budget.h
// (a creature's share of one pass over the flock): stepping a creature measures its others and
// moves it, some hundreds of nanoseconds, where a creature's share of a pass of the set-up takes
// some nanoseconds, or a few more where it first touches fresh memory.
inline constexpr std::size_t setUpPerCreature = 16;

// Steps the next `creatures` (at least one) of the frame in progress, beginning a frame when
// none is. A frame begins by reading the tick counter and making the room for its storage, then
// lays its storage out over the flock, `creatures` times setUpPerCreature units of it a call;
// the call that finishes it clears and steps the first creatures. Where the frame moves many
// creatures far from where the storage filed them, it lays the storage out again between two
// batches, the same way. When that was the frame's last batch, presents it and keeps the tick
// as the next frame's time base. Returns true when a frame was finished. A frame whose storage
// memory does not hold is left out, as runFrame leaves it.
bool stepFrameBatch(FrameTarget& target, std::size_t creatures = creaturesPerBatch);

// Whether a frame has begun and is not finished, while its storage is laid out or its creatures
// stepped.
bool frameInProgress();

// How far the frame in progress has come: the set-up done for it, in the units of
// creatures/work_budget.h, and the creatures stepped.
struct FrameProgress {
    std::size_t setUp;
    std::size_t stepped;
};
FrameProgress frameProgress();

// Puts back what the frame in progress changed; nothing when no frame is in progress.
void abandonFrame();

// Makes room for the storage of a frame stepped in batches for the flock as it stands, without
// touching it (the frames lay it out a batch at a time), and checks that `spareBytes` more can
// be had beside it for what the front end has still to make. While memory does not allow both,
// creatures are dropped from the end, so that a flock grown until memory ran out is still shown.
// Done in steps, so that a front end can answer between them: each call tries once, or gives the
// frame's storage back and drops an eighth of the flock, and returns true once the flock fits (or
// is empty).
bool fitFlockToMemoryStep(std::size_t spareBytes);

// A run's flock made a batch at a time (bringFlockToward), then fitted to memory a step at a
// time, before its first frame.
struct FlockBuild {
    bool made = false;
    bool fitted = false;
};
// One step of the build, each a few milliseconds of making creatures or one fitting step;
// returns true once the flock is fitted and its frames can begin.
bool stepFlockBuild(FlockBuild& build, std::size_t spareBytes);

}  // namespace saver
