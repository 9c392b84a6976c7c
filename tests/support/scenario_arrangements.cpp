#include "support/scenario_arrangements.h"

#include <cstdint>
#include <iterator>
#include <limits>
#include <random>

#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "flock/world.h"
#include "neighbours/grid_laying.h"
#include "neighbours/spatial_grid.h"

namespace saver::fixture {

namespace {
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();
}  // namespace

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

namespace {

// Places of its own for the arrangements below, apart from the simulation's generator.
std::minstd_rand placer;

// Written out rather than taken from a distribution, whose results each standard library works
// out in its own way: the builds of every library must place the flock alike.
float placeBetween(float low, float high) {
    const double share = double(placer() - placer.min()) / double(placer.max() - placer.min());
    return static_cast<float>(double(low) + (double(high) - double(low)) * share);
}

}  // namespace

// A flock with the world's corners taken, so the cells the frame lays over it (for about four
// creatures each, of half the range, where the moods are counted) are the cells laid here; every
// other creature goes onto an edge between two columns of cells, and a third of them onto a
// corner of four cells.
void placeOnCellEdges() {
    auto it = flock.begin();
    *it++ = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    *it++ = {world.worldWidth, world.worldHeight, 0.0f, 0.0f, 0.0f};
    SpatialGrid grid;
    rebuildGrid(grid, flock, flock.size() / 4, double(currentParameters.visibilityRange),
                world.worldWidth, world.worldHeight);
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

}  // namespace saver::fixture
