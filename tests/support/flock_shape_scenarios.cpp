#include "support/flock_shape_scenarios.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <utility>

#include "config/parameter_set.h"
#include "creatures/creature.h"
#include "creatures/flock.h"
#include "flock/world.h"
#include "neighbours/grid_laying.h"
#include "neighbours/spatial_grid.h"
#include "support/scenario_arrangements.h"

namespace saver::fixture {
namespace {

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr std::int32_t mostCount = std::numeric_limits<std::int32_t>::max();

void keepDefaults(ParameterSet&) {}

ParameterSet& panicking(ParameterSet& p) {
    p.panicNumber = mostCount;
    return p;
}

// Places of its own, apart from the simulation's generator, worked out alike by every standard
// library.
std::minstd_rand placer;
float placeBetween(float low, float high) {
    const double share = double(placer() - placer.min()) / double(placer.max() - placer.min());
    return static_cast<float>(double(low) + (double(high) - double(low)) * share);
}

// The world's corners taken and every other creature on an edge between two columns of the
// cells that a frame in which no count can change a mood lays over it.
void placeOnSearchCellEdges() {
    auto it = flock.begin();
    *it++ = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    *it++ = {world.worldWidth, world.worldHeight, 0.0f, 0.0f, 0.0f};
    SpatialGrid grid;
    rebuildGrid(grid, flock, flock.size() / 4, 0.0, world.worldWidth, world.worldHeight);
    placer.seed(44);
    for (int i = 0; it != flock.end(); ++it, ++i) {
        const auto column = static_cast<std::int32_t>(placer() % std::uint32_t(grid.columns()));
        it->x = static_cast<float>(grid.columnEdge(column));
        it->y = placeBetween(0.0f, world.worldHeight);
        it->heading = placeBetween(0.0f, 6.0f);
    }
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

// Every few frames the places turn about, each creature taking the place of the one at the other
// end of the flock: the nearest others a creature found a frame before may now lie anywhere.
void turnThePlacesAbout(int frame) {
    if (frame % 4 != 3) {
        return;
    }
    auto front = flock.begin();
    auto back = flock.end();
    while (front != back && front != --back) {
        std::swap(front->x, back->x);
        std::swap(front->y, back->y);
        ++front;
    }
}

// The number of others considered changes every few frames, across the numbers a creature's
// nearest are kept for and beyond.
void changeTheConsideredNumber(int frame) {
    static constexpr std::int32_t considered[] = {5, 20, 1, 32, 33, 7};
    currentParameters.consideredNumber = considered[(frame / 3) % std::size(considered)];
}

const Scenario scenarios[] = {
    {"large flock on the cell edges, panicking without counting", 68, 400, 20,
     [](ParameterSet& p) { panicking(p); }, placeOnSearchCellEdges},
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
    {"many panic, the places turned about every four frames", 92, 500, 16,
     [](ParameterSet& p) { p.visibilityRange = 0.01f; }, nullptr, turnThePlacesAbout},
    {"many panic, the number considered changing", 93, 400, 18,
     [](ParameterSet& p) { p.visibilityRange = 0.01f; }, nullptr, changeTheConsideredNumber},
    {"everyone panics in stacks of five", 94, 500, 15, [](ParameterSet& p) { panicking(p); },
     stackInFives},
    {"everyone panics and takes 20 in stacks of five", 95, 500, 12,
     [](ParameterSet& p) { panicking(p).consideredNumber = 20; }, stackInFives},
};

}  // namespace

std::span<const Scenario> flockShapeScenarios() {
    return scenarios;
}

}  // namespace saver::fixture
