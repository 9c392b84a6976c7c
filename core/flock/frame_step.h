#pragma once

#include <cstddef>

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

// Makes the frame's storage for the flock as it stands, and checks that `spareBytes` more can be
// had beside it for what the front end has still to make. While memory does not allow both,
// creatures are dropped from the end, so that a flock grown until memory ran out is still shown.
// Returns false when creatures had to go.
bool fitFlockToMemory(std::size_t spareBytes);

}  // namespace saver
