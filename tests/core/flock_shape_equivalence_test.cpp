// The frame the program runs against a plain reading of the frame steps written out apart from
// it, bit for bit, over flocks of the shapes that once fell back to measuring every pair.
#include <gtest/gtest.h>

#include "support/flock_shape_scenarios.h"
#include "support/frame_comparison.h"

namespace saver {
namespace {

TEST(FlockShapeEquivalence, TheFrameMatchesThePlainStepsBitForBit) {
    for (const fixture::Scenario& s : fixture::flockShapeScenarios()) {
        EXPECT_EQ(fixture::firstDifferenceFromPlainSteps(s), "") << s.label;
    }
}

}  // namespace
}  // namespace saver
