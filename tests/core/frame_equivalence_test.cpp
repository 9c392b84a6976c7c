// The frame the program runs against a plain reading of the frame steps written out apart from
// it, over many seeded frames, bit for bit: creatures, drawing calls and the random generator.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "config/parameter_set.h"
#include "flock/flock.h"
#include "flock/frame_step.h"
#include "flock/random.h"
#include "flock/spatial_grid.h"
#include "flock/world.h"
#include "support/core_state.h"
#include "support/recording_target.h"
#include "support/reference_frame.h"

namespace saver {
namespace {

using fixture::RecordingTarget;

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr std::int32_t mostCount = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t leastCount = std::numeric_limits<std::int32_t>::min();

struct Scenario {
    const char* label;
    std::uint32_t seed;
    std::int32_t size;
    int frames;
    void (*adjust)(ParameterSet&);
    void (*arrange)();  // places the creatures after initWorld; null keeps its random ones
    void (*vary)(int frame) = nullptr;  // changes parameters or the flock before a frame
};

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

// Places of its own for the arrangements below, apart from the simulation's generator.
std::minstd_rand placer;

float placeBetween(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(placer);
}

// A flock with the world's corners taken, so the cells the frame lays over it (for about four
// creatures each, of half the range) are the cells laid here; every other creature goes onto
// an edge between two columns of cells, and a third of them onto a corner of four cells.
void placeOnCellEdges() {
    auto it = flock.begin();
    *it++ = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    *it++ = {world.worldWidth, world.worldHeight, 0.0f, 0.0f, 0.0f};
    SpatialGrid grid;
    grid.rebuild(flock, flock.size() / 4, double(currentParameters.visibilityRange) / 2.0,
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

ParameterSet& panicking(ParameterSet& p) {
    p.panicNumber = mostCount;
    return p;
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
    // Flocks large enough for the cells.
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
     [](ParameterSet& p) { panicking(p).visibilityRange = 0.05f; }, placeOnCellEdges},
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
     placeOneAtNaN},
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
};

// Elapsed times of the frames in turn: ordinary frames, a frame within one tick and pauses.
const std::uint32_t elapsedTimes[] = {16, 16, 17, 0, 33, 16, 250, 15, 16, 1, 16, 2000};

struct Recording {
    std::vector<std::vector<Creature>> creatures;  // after each frame
    std::vector<std::vector<RecordingTarget::Call>> calls;
    std::vector<std::uint32_t> lastTicks;
    int nextDraw = 0;
};

Recording runScenario(const Scenario& s, void (*frame)(FrameTarget&)) {
    fixture::resetCoreState(s.seed);
    s.adjust(currentParameters);
    currentParameters.totalNumber = s.size;
    initWorld(800, 600);
    if (s.arrange != nullptr) {
        s.arrange();
    }
    Recording run;
    std::uint32_t tick = s.seed;
    for (int f = 0; f < s.frames; ++f) {
        if (s.vary != nullptr) {
            s.vary(f);
        }
        tick += elapsedTimes[f % std::size(elapsedTimes)];
        fixture::setTick(tick);
        RecordingTarget target;
        frame(target);
        run.creatures.emplace_back(flock.begin(), flock.end());
        run.calls.push_back(std::move(target.calls));
        run.lastTicks.push_back(world.lastTick);
    }
    run.nextDraw = rand();
    return run;
}

std::uint32_t bits(float value) {
    std::uint32_t b;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

// The same bits, or both NaN: which NaN an operation on two of them gives follows the order
// in which the compiler puts its operands, which the language leaves open.
bool sameValue(float a, float b) {
    return bits(a) == bits(b) || (std::isnan(a) && std::isnan(b));
}

std::string describe(float value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g (%08" PRIx32 ")", double(value), bits(value));
    return text;
}

// The first difference between two runs, in words, or nothing when they agree bit for bit.
std::string firstDifference(const Recording& quick, const Recording& plain) {
    static const char* const fields[] = {"x", "y", "speed", "heading", "turnRate"};
    for (std::size_t f = 0; f < plain.creatures.size(); ++f) {
        const std::string frame = "frame " + std::to_string(f) + ", ";
        if (quick.creatures[f].size() != plain.creatures[f].size()) {
            return frame + "flock size";
        }
        for (std::size_t i = 0; i < plain.creatures[f].size(); ++i) {
            const float* a = &quick.creatures[f][i].x;
            const float* b = &plain.creatures[f][i].x;
            for (int field = 0; field < 5; ++field) {
                if (!sameValue(a[field], b[field])) {
                    return frame + "creature " + std::to_string(i) + ", " + fields[field] + ": " +
                           describe(a[field]) + " against " + describe(b[field]);
                }
            }
        }
        if (quick.calls[f].size() != plain.calls[f].size()) {
            return frame + "number of drawing calls";
        }
        for (std::size_t c = 0; c < plain.calls[f].size(); ++c) {
            const RecordingTarget::Call& a = quick.calls[f][c];
            const RecordingTarget::Call& b = plain.calls[f][c];
            if (a.kind != b.kind || !sameValue(a.x, b.x) || !sameValue(a.y, b.y) ||
                !sameValue(a.stepX, b.stepX) || !sameValue(a.stepY, b.stepY)) {
                return frame + "drawing call " + std::to_string(c);
            }
        }
        if (quick.lastTicks[f] != plain.lastTicks[f]) {
            return frame + "lastTick";
        }
    }
    if (quick.nextDraw != plain.nextDraw) {
        return "the next random draw after the last frame";
    }
    return {};
}

TEST(FrameEquivalence, TheFrameMatchesThePlainStepsBitForBit) {
    for (const Scenario& s : scenarios) {
        const Recording quick = runScenario(s, runFrame);
        const Recording plain = runScenario(s, fixture::runReferenceFrame);
        ASSERT_EQ(plain.creatures.size(), std::size_t(s.frames)) << s.label;
        EXPECT_EQ(firstDifference(quick, plain), "") << s.label;
    }
}

}  // namespace
}  // namespace saver
