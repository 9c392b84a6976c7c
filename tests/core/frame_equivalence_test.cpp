// The frame the program runs against a plain reading of the frame steps written out apart from
// it, over many seeded frames, bit for bit: creatures, drawing calls and the random generator.
#include <gtest/gtest.h>

#include "support/frame_comparison.h"
#include "support/frame_scenarios.h"

namespace saver {
namespace {

TEST(FrameEquivalence, TheFrameMatchesThePlainStepsBitForBit) {
    for (const fixture::Scenario& s : fixture::frameScenarios()) {
        EXPECT_EQ(fixture::firstDifferenceFromPlainSteps(s), "") << s.label;
    }
}

}  // namespace
}  // namespace saver
