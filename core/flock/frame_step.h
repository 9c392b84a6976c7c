#pragma once

#include <cstddef>
#include <cstdint>

#include "creatures/work_budget.h"

namespace saver {

// What one frame draws into. The simulation hands over positions and step vectors only; the
// program's implementation draws with GDI into the back buffer, tests record the calls.
class FrameTarget {
  public:
    virtual void clearBackBuffer() = 0;
    virtual void drawCreature(float x, float y, float stepX, float stepY) = 0;
    virtual void presentBackBuffer() = 0;

  protected:
    ~FrameTarget() = default;
};

// One frame: reads the tick counter once, clears, steps and draws every creature in flock
// order, presents, and keeps the tick as the next frame's time base.
void runFrame(FrameTarget& target);

// The parts of runFrame, for a frame stepped in batches (flock/frame_run.h): the frame's
// storage made for the flock as it stands, false when memory does not hold it; then the
// creatures from `first` to before `end` stepped and drawn in flock order, all by the same
// elapsed time `dt`.
bool prepareFrameStorage();
// Gives the frame's storage back to the heap; the next prepareFrameStorage makes it anew.
void releaseFrameStorage();
void stepCreatures(std::size_t first, std::size_t end, std::uint32_t dt, FrameTarget& target);

// prepareFrameStorage in steps: the room made for the flock as it stands and the storage begun
// (std::bad_alloc when memory does not hold it), then laid out for as much as `budget` allows
// at each step, until it returns true. The flock, the world and the parameters stay as they are
// meanwhile; a storage left unfinished is begun anew.
void beginFrameStorage();
bool stepFrameStorage(WorkBudget& budget);
// The room alone, untouched, for a flock of its size under the current parameters.
void makeRoomForFrame();

// Part way through a frame stepped in batches: how many creatures have left their place in the
// storage since it was laid out, and its laying out begun again over the flock as it stands,
// once the first `stepped` creatures have stepped, which stepFrameStorage goes on with.
std::size_t placesLeftInFrameStorage();
void beginLayingOutFrameStorageAgain(std::size_t stepped);

}  // namespace saver
