#pragma once

#include <cstddef>
#include <vector>

#include "creatures/creature.h"
#include "flock/frame_step.h"

namespace saver::fixture {

// One frame as a plain reading of the frame steps: the flock list walked for every creature,
// every other creature pushed into a fresh heap of its own, and the mood, the steering and the
// motion written out again here without the program's code. The frame the program runs must
// match it bit for bit.
void runReferenceFrame(FrameTarget& target);

// The first `count` others that the plain steps' queue gives creature `self` of the flock.
std::vector<const Creature*> referenceQueueOrder(const Creature& self, std::size_t count);

}  // namespace saver::fixture
