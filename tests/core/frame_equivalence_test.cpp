// The frame the program runs against a plain reading of the frame steps written out apart from
// it, over many seeded frames of small flocks, bit for bit: creatures, drawing calls and the
// random generator. Large flocks, whose cells matter, have a file of their own.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>

#include "config/parameter_set.h"
#include "flock/flock.h"
#include "support/frame_comparison.h"

namespace saver {
namespace {

using fixture::Scenario;

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

void keepDefaults(ParameterSet&) {}

// Every creature on one spot: all distances tie, and creatures that have moved stack again.
void stackAll() {
    for (Creature& c : flock) {
        c.x = 0.5f;
        c.y = 0.375f;
    }
}

// Each creature on the spot of the one before it, so every creature has a twin.
void stackInPairs() {
    const Creature* previous = nullptr;
    for (Creature& c : flock) {
        if (previous != nullptr) {
            c.x = previous->x;
            c.y = previous->y;
            previous = nullptr;
        } else {
            previous = &c;
        }
    }
}

// A square grid at a spacing of 1/16, whose neighbour distances are exactly equal.
void arrangeGrid() {
    int index = 0;
    for (Creature& c : flock) {
        c.x = 0.25f + 0.0625f * float(index % 6);
        c.y = 0.125f + 0.0625f * float(index / 6);
        c.heading = 0.0f;
        ++index;
    }
}

// A cross listed from the outside in: four arms at 3/16, four at 2/16, then one at 1/16. The
// centre's second nearest is one of four equally distant creatures, which only the queue picks.
void arrangeCross() {
    const float dx[] = {1, 0, -1, 0};
    const float dy[] = {0, 1, 0, -1};
    auto it = flock.begin();
    *it = {0.5f, 0.375f, 0.0f, 0.0f, 0.0f};
    for (int ring = 3; ring >= 1; --ring) {
        for (int arm = 0; arm < (ring == 1 ? 1 : 4); ++arm) {
            ++it;
            it->x = 0.5f + dx[arm] * 0.0625f * float(ring);
            it->y = 0.375f + dy[arm] * 0.0625f * float(ring);
        }
    }
}

void placeOneAtNaN() {
    flock.front().x = notANumber;
}

// Three creatures so far apart that their distances to each other overflow to infinity.
void placeThreeFarAway() {
    auto it = flock.begin();
    it->x = 3e38f;
    (++it)->x = -3e38f;
    (++it)->y = 3e38f;
}

// The dialog may change any parameter between two frames of a preview.
void varyTheParameters(int frame) {
    const std::int32_t considered[] = {5, 0, 15, 16, 1, 3, 40, -2};
    currentParameters.consideredNumber = considered[(frame / 7) % std::size(considered)];
    currentParameters.visibilityRange = frame % 23 < 11 ? 0.07f : 0.2f;
    currentParameters.panicNumber = frame % 31 < 20 ? 3 : 1000;
}

// A new saver run resizes the flock between frames.
void resizeNowAndThen(int frame) {
    const std::uint32_t sizes[] = {40, 41, 12, 2, 1, 0, 25, 40};
    if (frame % 25 == 0) {
        resizeFlock(sizes[(frame / 25) % std::size(sizes)]);
    }
}

const Scenario scenarios[] = {
    {"default parameters", 11, 50, 400, keepDefaults, nullptr},
    {"wide sight, mostly crowded", 12, 80, 200, [](ParameterSet& p) { p.visibilityRange = 0.3f; },
     nullptr},
    {"narrow sight, mostly panicking", 13, 120, 150,
     [](ParameterSet& p) { p.visibilityRange = 0.02f; }, nullptr},
    {"everyone panics", 14, 100, 150, [](ParameterSet& p) { p.panicNumber = 1000; }, nullptr},
    {"considered 1", 15, 60, 200,
     [](ParameterSet& p) {
         p.consideredNumber = 1;
         p.panicNumber = 1000;
     },
     nullptr},
    {"considered 15, the most the quick pass keeps", 16, 60, 150,
     [](ParameterSet& p) {
         p.consideredNumber = 15;
         p.panicNumber = 1000;
     },
     nullptr},
    {"considered 16, one past it", 17, 60, 150,
     [](ParameterSet& p) {
         p.consideredNumber = 16;
         p.panicNumber = 1000;
     },
     nullptr},
    {"considered all other creatures", 18, 8, 300,
     [](ParameterSet& p) {
         p.consideredNumber = 7;
         p.panicNumber = 1000;
     },
     nullptr},
    {"considered more than the flock", 19, 10, 300,
     [](ParameterSet& p) {
         p.consideredNumber = 1000;
         p.panicNumber = 1000;
     },
     nullptr},
    {"considered 0", 20, 30, 150, [](ParameterSet& p) { p.consideredNumber = 0; }, nullptr},
    {"considered negative", 21, 30, 150, [](ParameterSet& p) { p.consideredNumber = -4; }, nullptr},
    {"panic number below 0", 22, 50, 200, [](ParameterSet& p) { p.panicNumber = -1; }, nullptr},
    {"no Ok: crowd at panic + 1", 23, 50, 200, [](ParameterSet& p) { p.crowdNumber = 4; }, nullptr},
    {"a flock of one", 24, 1, 100, keepDefaults, nullptr},
    {"a flock of two", 25, 2, 200, keepDefaults, nullptr},
    {"a flock of three", 26, 3, 200, keepDefaults, nullptr},
    {"all stacked on one spot", 27, 12, 300, [](ParameterSet& p) { p.panicNumber = 1000; },
     stackAll},
    {"all stacked, default parameters", 28, 12, 300, keepDefaults, stackAll},
    {"stacked in pairs", 29, 40, 200, [](ParameterSet& p) { p.panicNumber = 1000; }, stackInPairs},
    {"symmetric grid, all panic", 30, 36, 200,
     [](ParameterSet& p) {
         p.panicNumber = 1000;
         p.consideredNumber = 4;
     },
     arrangeGrid},
    {"symmetric grid, defaults", 31, 36, 200, keepDefaults, arrangeGrid},
    {"a cross, two taken", 34, 10, 100,
     [](ParameterSet& p) {
         p.panicNumber = 1000;
         p.consideredNumber = 2;
     },
     arrangeCross},
    {"one creature at NaN", 32, 20, 60, [](ParameterSet& p) { p.panicNumber = 1000; },
     placeOneAtNaN},
    {"distances overflowing to infinity", 33, 6, 100, [](ParameterSet& p) { p.panicNumber = 1000; },
     placeThreeFarAway},
    {"parameters changed between frames", 35, 60, 300, keepDefaults, nullptr, varyTheParameters},
    {"flock resized between frames", 36, 40, 200, keepDefaults, nullptr, resizeNowAndThen},
};

TEST(FrameEquivalence, TheFrameMatchesThePlainStepsBitForBit) {
    for (const Scenario& s : scenarios) {
        EXPECT_EQ(fixture::firstDifferenceFromPlainSteps(s), "") << s.label;
    }
}

}  // namespace
}  // namespace saver
