// The frame the program runs against a plain reading of the frame steps written out apart from
// it, bit for bit, over flocks of the shapes that once fell back to measuring every pair.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "creatures/flock.h"
#include "support/flock_shape_scenarios.h"
#include "support/frame_comparison.h"

namespace saver {
namespace {

TEST(FlockShapeEquivalence, TheFrameMatchesThePlainStepsBitForBit) {
    for (const fixture::Scenario& s : fixture::flockShapeScenarios()) {
        EXPECT_EQ(fixture::firstDifferenceFromPlainSteps(s), "") << s.label;
    }
}

// Small flocks on a few lattice points 1/32 apart, everyone panicking: many others on one spot,
// whose order the sum does not see, and many equal distances to different spots, whose order it
// does, side by side among the nearest.
std::uint32_t latticeSeed = 0;
int latticeSide = 2;
int latticeConsidered = 1;

void placeOnLattice() {
    std::minstd_rand placer(latticeSeed);
    std::uniform_int_distribution<int> point(0, latticeSide - 1);
    for (Creature& c : flock) {
        c.x = 0.5f + float(point(placer)) / 32.0f;
        c.y = 0.5f + float(point(placer)) / 32.0f;
    }
}

TEST(FlockShapeEquivalence, MatchesWhereManyShareTheSpotsOfALattice) {
    for (int i = 0; i < 600; ++i) {
        latticeSeed = std::uint32_t(1000 + i);
        latticeSide = 2 + i % 6;
        latticeConsidered = 1 + i / 6 % 12;
        const fixture::Scenario s{"lattice",
                                  std::uint32_t(500 + i),
                                  8 + i * 7 % 90,
                                  4,
                                  [](ParameterSet& p) {
                                      p.panicNumber = 1000000;
                                      p.consideredNumber = latticeConsidered;
                                  },
                                  placeOnLattice};
        ASSERT_EQ(fixture::firstDifferenceFromPlainSteps(s), "")
            << "flock " << i << ": " << s.size << " on " << latticeSide << " x " << latticeSide
            << " spots, " << latticeConsidered << " considered";
    }
}

}  // namespace
}  // namespace saver
