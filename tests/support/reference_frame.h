#pragma once

#include "flock/frame_step.h"

namespace saver::fixture {

// One frame as a plain reading of the frame steps: the flock list walked for every creature,
// every other creature pushed into a fresh neighbour queue, and the mood and steering written
// out again here. The frame the program runs must match it bit for bit.
void runReferenceFrame(FrameTarget& target);

}  // namespace saver::fixture
