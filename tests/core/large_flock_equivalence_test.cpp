// The frame the program runs against a plain reading of the frame steps written out apart from
// it, over seeded frames of flocks large enough for the cells, bit for bit; and pairs of
// creatures exactly at the rounded edge of sight.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>

#include "config/parameter_set.h"
#include "flock/creature.h"
#include "flock/flock.h"
#include "flock/frame_step.h"
#include "flock/spatial_grid.h"
#include "flock/world.h"
#include "support/core_state.h"
#include "support/frame_comparison.h"
#include "support/recording_target.h"

namespace saver {
namespace {

using fixture::Scenario;

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr std::int32_t mostCount = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t leastCount = std::numeric_limits<std::int32_t>::min();

void keepDefaults(ParameterSet&) {}

// Places of its own for the arrangements below, apart from the simulation's generator.
std::minstd_rand placer;

float placeBetween(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(placer);
}

// A flock with the world's corners taken, so the cells the frame lays over it (for about four
// creatures each, of half the counting range, or of no preferred side when no count can change a
// mood) are the cells laid here; every other creature goes onto an edge between two columns of
// cells, and a third of them onto a corner of four cells.
void placeOnCellEdgesFor(double countingRange) {
    auto it = flock.begin();
    *it++ = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    *it++ = {world.worldWidth, world.worldHeight, 0.0f, 0.0f, 0.0f};
    SpatialGrid grid;
    grid.rebuild(flock, flock.size() / 4, countingRange, world.worldWidth, world.worldHeight);
    placer.seed(41);
    for (int i = 0; it != flock.end(); ++it, ++i) {
        const auto column = static_cast<std::int32_t>(placer() % std::uint32_t(grid.columns()));
        const auto row = static_cast<std::int32_t>(placer() % std::uint32_t(grid.rows()));
        it->x = static_cast<float>(grid.columnEdge(column));
        it->y = i % 3 == 0 ? static_cast<float>(grid.rowEdge(row))
                           : placeBetween(0.0f, world.worldHeight);
        it->heading = placeBetween(0.0f, 6.0f);
    }
}
void placeOnCellEdges() {
    placeOnCellEdgesFor(double(currentParameters.visibilityRange));
}
void placeOnSearchCellEdges() {
    placeOnCellEdgesFor(0.0);
}

// Clumps of five creatures on one spot each.
void stackInFives() {
    placer.seed(42);
    int index = 0;
    float x = 0.0f;
    float y = 0.0f;
    for (Creature& c : flock) {
        if (index++ % 5 == 0) {
            x = placeBetween(0.0f, world.worldWidth);
            y = placeBetween(0.0f, world.worldHeight);
        }
        c.x = x;
        c.y = y;
    }
}

// Every tenth creature far beyond an edge, some as far as single precision reaches.
void scatterFarOutside() {
    const float far[][2] = {{1e6f, 0.3f}, {-3e38f, 0.5f}, {0.5f, 3e38f},  {-40.0f, -40.0f},
                            {2.5f, 0.1f}, {0.2f, -7.0f},  {3e38f, -3e38f}};
    int index = 0;
    for (Creature& c : flock) {
        if (index % 10 == 0) {
            c.x = far[(index / 10) % std::size(far)][0];
            c.y = far[(index / 10) % std::size(far)][1];
        }
        ++index;
    }
}

void placeOneAtInfinity() {
    auto it = std::next(flock.begin(), 7);
    it->x = infinity;
    (++it)->y = -infinity;
}

ParameterSet& panicking(ParameterSet& p) {
    p.panicNumber = mostCount;
    return p;
}

// Where a long pause sends a flock: scattered over 40 x 40 world units around the world.
void scatterFarAndWide() {
    placer.seed(43);
    for (Creature& c : flock) {
        c.x = placeBetween(-19.5f, 20.5f);
        c.y = placeBetween(-19.5f, 20.5f);
    }
}

// One creature at NaN at flock place `place`, counted from the back when negative: the others'
// queues get a NaN entry at a depth of their heaps that the place decides.
template <int place, float Creature::*axis = &Creature::x>
void placeOneAtNaNAt() {
    const auto index = place >= 0 ? std::size_t(place) : flock.size() - std::size_t(-place);
    (*std::next(flock.begin(), std::ptrdiff_t(index))).*axis = notANumber;
}

void placeTwoAtNaN() {
    placeOneAtNaNAt<70>();
    placeOneAtNaNAt<200, &Creature::y>();
}

const Scenario scenarios[] = {
    {"large flock, default parameters", 40, 500, 20, keepDefaults, nullptr},
    {"large flock, narrow sight: many panic", 41, 700, 20,
     [](ParameterSet& p) { p.visibilityRange = 0.01f; }, nullptr},
    {"large flock, everyone panics", 42, 500, 20, [](ParameterSet& p) { panicking(p); }, nullptr},
    {"large flock, everyone panics and takes 1", 43, 400, 20,
     [](ParameterSet& p) { panicking(p).consideredNumber = 1; }, nullptr},
    {"large flock, everyone panics and takes 15", 44, 400, 15,
     [](ParameterSet& p) { panicking(p).consideredNumber = 15; }, nullptr},
    {"large flock, everyone panics and takes 16", 45, 200, 12,
     [](ParameterSet& p) { panicking(p).consideredNumber = 16; }, nullptr},
    {"large flock, everyone panics and takes 1000", 46, 200, 15,
     [](ParameterSet& p) { panicking(p).consideredNumber = 1000; }, nullptr},
    {"large flock on the cell edges, panicking", 47, 400, 20,
     [](ParameterSet& p) {
         p.panicNumber = 300;  // still counted, as seeing all 399 would be Ok
         p.visibilityRange = 0.05f;
     },
     placeOnCellEdges},
    {"large flock on the cell edges, panicking without counting", 68, 400, 20,
     [](ParameterSet& p) { panicking(p); }, placeOnSearchCellEdges},
    {"large flock on the cell edges, counting", 48, 400, 20,
     [](ParameterSet& p) {
         p.panicNumber = 2;
         p.crowdNumber = 9;
         p.visibilityRange = 0.05f;
     },
     placeOnCellEdges},
    {"large flock in stacks of five", 49, 400, 15,
     [](ParameterSet& p) { p.visibilityRange = 0.01f; }, stackInFives},
    {"large flock in stacks of five, panicking", 50, 400, 15,
     [](ParameterSet& p) { panicking(p).consideredNumber = 4; }, stackInFives},
    {"large flock, some far outside", 51, 300, 15,
     [](ParameterSet& p) { p.visibilityRange = 0.02f; }, scatterFarOutside},
    {"large flock, some far outside, panicking", 52, 300, 15, [](ParameterSet& p) { panicking(p); },
     scatterFarOutside},
    {"large flock, sight 0", 53, 200, 12, [](ParameterSet& p) { p.visibilityRange = 0.0f; },
     nullptr},
    {"large flock, sight negative", 54, 200, 12, [](ParameterSet& p) { p.visibilityRange = -0.5f; },
     nullptr},
    {"large flock, sight NaN", 55, 200, 12, [](ParameterSet& p) { p.visibilityRange = notANumber; },
     nullptr},
    {"large flock, sight infinite", 56, 200, 12,
     [](ParameterSet& p) {
         p.visibilityRange = infinity;
         p.crowdNumber = 400;
     },
     nullptr},
    {"large flock, sight infinite, one creature infinitely far", 57, 200, 12,
     [](ParameterSet& p) {
         p.visibilityRange = infinity;
         p.panicNumber = 197;  // a finite creature sees its 197 finite others
     },
     placeOneAtInfinity},
    {"large flock, sight huge", 58, 200, 12,
     [](ParameterSet& p) {
         p.visibilityRange = 1e30f;
         p.panicNumber = 150;
         p.crowdNumber = 200;
     },
     nullptr},
    {"large flock, sight huge, some far outside", 59, 200, 12,
     [](ParameterSet& p) {
         p.visibilityRange = 3e38f;
         p.panicNumber = 175;
         p.crowdNumber = 190;
     },
     scatterFarOutside},
    {"large flock, one creature at NaN", 60, 200, 12, [](ParameterSet& p) { panicking(p); },
     placeOneAtNaNAt<0>},
    {"large flock, a creature at infinity", 61, 200, 12,
     [](ParameterSet& p) { p.visibilityRange = 0.01f; }, placeOneAtInfinity},
    {"large flock, panic number the least", 62, 200, 12,
     [](ParameterSet& p) { p.panicNumber = leastCount; }, nullptr},
    {"large flock, crowd number the least", 63, 200, 12,
     [](ParameterSet& p) { p.crowdNumber = leastCount; }, nullptr},
    {"large flock, crowd number the most", 64, 200, 12,
     [](ParameterSet& p) { p.crowdNumber = mostCount; }, nullptr},
    {"large flock, panic and crowd the most", 65, 200, 12,
     [](ParameterSet& p) {
         p.crowdNumber = mostCount;
         p.panicNumber = mostCount - 1;
     },
     nullptr},
    {"large flock, panic and crowd negative", 66, 200, 12,
     [](ParameterSet& p) {
         p.crowdNumber = -5;
         p.panicNumber = -3;
     },
     nullptr},
    {"large flock, Ok up to all others", 67, 200, 12,
     [](ParameterSet& p) {
         p.panicNumber = 0;
         p.crowdNumber = 299;
         p.visibilityRange = 0.5f;
     },
     nullptr},
    // The shapes a user can bring about, each of which once fell back to measuring every pair.
    {"many panic, 20 considered", 70, 700, 15,
     [](ParameterSet& p) {
         p.visibilityRange = 0.01f;
         p.consideredNumber = 20;
     },
     nullptr},
    {"everyone panics and takes 40, kept in a heap", 71, 300, 12,
     [](ParameterSet& p) { panicking(p).consideredNumber = 40; }, nullptr},
    {"scattered over 40 x 40, counting", 72, 600, 15, keepDefaults, scatterFarAndWide},
    {"scattered over 40 x 40, panicking", 73, 600, 15, [](ParameterSet& p) { panicking(p); },
     scatterFarAndWide},
    {"range 1e30, panic number at least the flock", 74, 400, 15,
     [](ParameterSet& p) {
         p.visibilityRange = 1e30f;
         p.panicNumber = 400;
     },
     nullptr},
    {"range 1e30, half the flock the panic number", 75, 400, 15,
     [](ParameterSet& p) {
         p.visibilityRange = 1e30f;
         p.panicNumber = 200;
         p.crowdNumber = 500;
     },
     nullptr},
    {"range 1e30, panicking, some far outside", 76, 300, 12,
     [](ParameterSet& p) {
         p.visibilityRange = 1e30f;
         p.panicNumber = 300;
     },
     scatterFarOutside},
    {"many panic, NaN at the front", 77, 300, 12,
     [](ParameterSet& p) { p.visibilityRange = 0.01f; }, placeOneAtNaNAt<0>},
    {"panicking, NaN second", 78, 300, 12, [](ParameterSet& p) { panicking(p); },
     placeOneAtNaNAt<1>},
    {"panicking, NaN at place 5", 79, 300, 12, [](ParameterSet& p) { panicking(p); },
     placeOneAtNaNAt<5>},
    {"panicking, NaN at place 31, the first of depth 5", 80, 300, 12,
     [](ParameterSet& p) { panicking(p); }, placeOneAtNaNAt<31>},
    {"panicking, NaN at place 40", 81, 300, 12, [](ParameterSet& p) { panicking(p); },
     placeOneAtNaNAt<40>},
    {"panicking, NaN in the middle", 82, 300, 12, [](ParameterSet& p) { panicking(p); },
     placeOneAtNaNAt<150>},
    {"panicking, NaN third from the back", 83, 300, 12, [](ParameterSet& p) { panicking(p); },
     placeOneAtNaNAt<-3>},
    {"panicking, NaN last", 84, 300, 12, [](ParameterSet& p) { panicking(p); },
     placeOneAtNaNAt<-1>},
    {"panicking, NaN in y at place 100", 85, 300, 12, [](ParameterSet& p) { panicking(p); },
     placeOneAtNaNAt<100, &Creature::y>},
    {"panicking and taking 1, NaN at place 3", 86, 300, 12,
     [](ParameterSet& p) { panicking(p).consideredNumber = 1; }, placeOneAtNaNAt<3>},
    {"panicking and taking 2, NaN at place 9", 87, 300, 12,
     [](ParameterSet& p) { panicking(p).consideredNumber = 2; }, placeOneAtNaNAt<9>},
    {"panicking and taking 8, NaN at place 250", 88, 300, 12,
     [](ParameterSet& p) { panicking(p).consideredNumber = 8; }, placeOneAtNaNAt<250>},
    {"panicking, two at NaN", 89, 300, 12, [](ParameterSet& p) { panicking(p); }, placeTwoAtNaN},
    {"panicking, two creatures infinitely far", 90, 300, 12, [](ParameterSet& p) { panicking(p); },
     placeOneAtInfinity},
    {"default parameters, NaN in the middle", 91, 600, 12, keepDefaults, placeOneAtNaNAt<300>},
};

TEST(LargeFlockEquivalence, TheFrameMatchesThePlainStepsBitForBit) {
    for (const Scenario& s : scenarios) {
        EXPECT_EQ(fixture::firstDifferenceFromPlainSteps(s), "") << s.label;
    }
}

}  // namespace
}  // namespace saver
