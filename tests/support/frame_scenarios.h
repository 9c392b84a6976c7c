#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "config/parameter_set.h"
#include "creatures/creature.h"
#include "flock/frame_step.h"
#include "support/recording_target.h"

namespace saver::fixture {

// A seeded flock stepped for a number of frames, with its parameters, its first places and what
// changes between frames.

struct Scenario {
    const char* label;
    std::uint32_t seed;
    std::int32_t size;
    int frames;
    void (*adjust)(ParameterSet&);
    void (*arrange)();  // places the creatures after initWorld; null keeps its random ones
    void (*vary)(int frame) = nullptr;  // changes parameters or the flock before a frame
};

// The flocks over which a frame is held to the plain steps, and one build to another: ordinary
// flocks, ties, stacks, creatures far outside or at NaN, extreme parameters, large flocks.
std::span<const Scenario> frameScenarios();

// What every frame of a scenario gave, in turn.
struct Recording {
    std::vector<std::vector<Creature>> creatures;  // after each frame
    std::vector<std::vector<RecordingTarget::Call>> calls;
    std::vector<std::uint32_t> lastTicks;
    int nextDraw = 0;
};

// Runs the scenario from a fresh core state, each frame through `frame`.
Recording runScenario(const Scenario& s, void (*frame)(FrameTarget&));

}  // namespace saver::fixture
