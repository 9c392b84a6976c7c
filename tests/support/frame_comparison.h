#pragma once

#include <string>

#include "support/frame_scenarios.h"

namespace saver::fixture {

// Runs the scenario once with the program's frame and once with the plain reading of the
// steps, and gives the first difference in words: creatures after each frame, the drawing
// calls, lastTick and the generator's next draw. Empty when they agree bit for bit, taking any
// NaN as the same as any other. `frame` runs each of the program's frames.
std::string firstDifferenceFromPlainSteps(const Scenario& scenario,
                                          void (*frame)(FrameTarget&) = runFrame);

}  // namespace saver::fixture
