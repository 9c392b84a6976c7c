#pragma once

#include <span>

#include "support/frame_scenarios.h"

namespace saver::fixture {

// Flocks of the shapes a user can bring about, each of which once fell back to measuring every
// pair: many considered, creatures at NaN or infinitely far anywhere in the flock order, a flock
// scattered far and wide, a range that reaches over everyone, cells laid without a count.
std::span<const Scenario> flockShapeScenarios();

}  // namespace saver::fixture
