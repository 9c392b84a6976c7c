/*
 * Holds a table of flock set-ups and the loop that steps one of them and records what each frame
 * left behind. A run resets the core state, lets the scenario change the default parameters,
 * builds the world and may then move the creatures; each step works on what the one before set up,
 * so their order matters. Every frame then gets its tick value before it runs. The state belongs
 * to the whole process, so two runs must not overlap.
 */
#include "support/frame_scenarios.h"

#include <iterator>
#include <limits>

#include "creatures/flock.h"
#include "flock/random.h"
#include "flock/world.h"
#include "support/core_state.h"
#include "support/scenario_arrangements.h"

namespace saver::fixture {
namespace {

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr std::int32_t mostCount = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t leastCount = std::numeric_limits<std::int32_t>::min();

// Stands where nothing is to change: runScenario calls `adjust` without a null test, unlike
// `arrange` and `vary`.
void keepDefaults(ParameterSet&) {}

// No count of visible creatures can exceed this panic number, so everyone panics whatever the
// range. Giving the set back lets a scenario change a second parameter in the same expression.
ParameterSet& panicking(ParameterSet& p) {
    p.panicNumber = mostCount;
    return p;
}

// The limits below work on the number n of others in sight: n <= panicNumber panics, otherwise n <
// crowdNumber is Ok and the rest are crowded. The seed doubles as the tick a run starts from.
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
         // At most 59 others can be in sight, so a panic number of 1000 makes everyone panic.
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
     [](ParameterSet& p) {
         p.panicNumber = 300;  // still counted, as seeing all 399 would be Ok
         p.visibilityRange = 0.05f;
     },
     placeOnCellEdges},
    {"large flock on the cell edges, counting", 48, 400, 20,
     [](ParameterSet& p) {
         // Up to 2 in sight panic, 3 to 8 are Ok and 9 or more are crowded, so the exact count
         // decides the mood.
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
         // An infinite distance is not below an infinite range, so it is not counted; one other
         // too many would make 198 and end the panic.
         p.visibilityRange = infinity;
         p.panicNumber = 197;  // a finite creature sees its 197 finite others
     },
     placeOneAtInfinity},
    {"large flock, sight huge", 58, 200, 12,
     [](ParameterSet& p) {
         // The square of this range, 1e60, is beyond a float but not a double. All 199 others in
         // sight are above 150 and below 200, which is Ok.
         p.visibilityRange = 1e30f;
         p.panicNumber = 150;
         p.crowdNumber = 200;
     },
     nullptr},
    {"large flock, sight huge, some far outside", 59, 200, 12,
     [](ParameterSet& p) {
         // With all 199 others in sight a creature is crowded; with 10 out of sight it is Ok at
         // 189, and with 24 out of sight it panics at 175.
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
         // No whole number lies between the two limits, so there is no Ok, and panicNumber + 1
         // still fits 32 bits.
         p.crowdNumber = mostCount;
         p.panicNumber = mostCount - 1;
     },
     nullptr},
    {"large flock, panic and crowd negative", 66, 200, 12,
     [](ParameterSet& p) {
         // Even a creature that sees nobody is crowded: 0 is above -3 and not below -5.
         p.crowdNumber = -5;
         p.panicNumber = -3;
     },
     nullptr},
    {"large flock, Ok up to all others", 67, 200, 12,
     [](ParameterSet& p) {
         // Only a creature that sees nobody panics; 1 to 199 in sight are all Ok, as 299 is out of
         // reach.
         p.panicNumber = 0;
         p.crowdNumber = 299;
         p.visibilityRange = 0.5f;
     },
     nullptr},
};

// Elapsed times of the frames in turn: ordinary frames, a frame within one tick and pauses.
const std::uint32_t elapsedTimes[] = {16, 16, 17, 0, 33, 16, 250, 15, 16, 1, 16, 2000};

}  // namespace

std::span<const Scenario> frameScenarios() {
    return scenarios;
}

Recording runScenario(const Scenario& s, void (*frame)(FrameTarget&)) {
    resetCoreState(s.seed);
    s.adjust(currentParameters);
    // Set after `adjust`, so the scenario's size wins, and before initWorld, which fills the
    // emptied flock.
    currentParameters.totalNumber = s.size;
    initWorld(800, 600);
    if (s.arrange != nullptr) {
        s.arrange();
    }
    Recording run;
    std::uint32_t tick = s.seed;
    for (int f = 0; f < s.frames; ++f) {
        if (s.vary != nullptr) {
            // Runs before the frame, frame 0 included, so its changes already act in frame `f`.
            s.vary(f);
        }
        // Seed 11 gives ticks 27, 43, 60, 60: the fourth frame passes no time. The twelfth frame
        // ends a pause of 2000, and then the times start over.
        tick += elapsedTimes[f % std::size(elapsedTimes)];
        setTick(tick);
        RecordingTarget target;
        frame(target);
        // Copied, as the next frame changes the creatures in place and `vary` may resize the
        // flock.
        run.creatures.emplace_back(flock.begin(), flock.end());
        run.calls.push_back(std::move(target.calls));
        run.lastTicks.push_back(world.lastTick);
    }
    // Drawn once, after the loop: a draw between frames would shift the random numbers of the
    // later ones.
    run.nextDraw = randomDraw();
    return run;
}

}  // namespace saver::fixture
