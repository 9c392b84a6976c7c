#pragma once

#include <cstdint>
#include <string>

#include "config/parameter_set.h"

namespace saver::fixture {

// A seeded run of frames: the flock, the parameters, how the creatures are placed and what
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

// Runs the scenario once with the program's frame and once with the plain reading of the
// steps, and gives the first difference in words: creatures after each frame, the drawing
// calls, lastTick and the generator's next draw. Empty when they agree bit for bit, taking any
// NaN as the same as any other.
std::string firstDifferenceFromPlainSteps(const Scenario& scenario);

}  // namespace saver::fixture
