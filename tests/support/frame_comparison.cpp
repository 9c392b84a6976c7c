/*
 * Steps one scenario twice, first through the given frame function and then through the reference
 * steps, and puts the first place where the two recordings part into words. Within a frame
 * creatures are compared before drawing calls, and those before lastTick; the next random draw is
 * compared once, after all frames. Both runs use the same process-wide state, so they follow one
 * another and only their recordings are compared.
 */
#include "support/frame_comparison.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <vector>

#include "creatures/bit_copy.h"
#include "flock/frame_step.h"
#include "support/recording_target.h"
#include "support/reference_frame.h"

namespace saver::fixture {

namespace {

std::uint32_t bits(float value) {
    // Comparing bits tells 0.0f (00000000) from -0.0f (80000000), which == would take as equal.
    return bitCopy<std::uint32_t>(value);
}

// The same bits, or both NaN: which NaN an operation on two of them gives follows the order
// in which the compiler puts its operands, which the language leaves open.
bool sameValue(float a, float b) {
    return bits(a) == bits(b) || (std::isnan(a) && std::isnan(b));
}

std::string describe(float value) {
    char text[40];
    // Nine significant digits tell any two finite floats apart; the hexadecimal bits show which
    // NaN it is.
    std::snprintf(text, sizeof text, "%.9g (%08" PRIx32 ")", double(value), bits(value));
    return text;
}

std::string firstCreatureDifference(const std::vector<Creature>& quick,
                                    const std::vector<Creature>& plain) {
    static const char* const fields[] = {"x", "y", "speed", "heading", "turnRate"};
    if (quick.size() != plain.size()) {
        return "flock size";
    }
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // The fields are read by index from x on, so Creature must hold these five floats one
        // after another in the order of `fields`.
        const float* a = &quick[i].x;
        const float* b = &plain[i].x;
        for (int field = 0; field < 5; ++field) {
            if (!sameValue(a[field], b[field])) {
                return "creature " + std::to_string(i) + ", " + fields[field] + ": " +
                       describe(a[field]) + " against " + describe(b[field]);
            }
        }
    }
    return {};
}

std::string firstCallDifference(const std::vector<RecordingTarget::Call>& quick,
                                const std::vector<RecordingTarget::Call>& plain) {
    if (quick.size() != plain.size()) {
        return "number of drawing calls";
    }
    for (std::size_t c = 0; c < plain.size(); ++c) {
        const RecordingTarget::Call& a = quick[c];
        const RecordingTarget::Call& b = plain[c];
        if (a.kind != b.kind || !sameValue(a.x, b.x) || !sameValue(a.y, b.y) ||
            !sameValue(a.stepX, b.stepX) || !sameValue(a.stepY, b.stepY)) {
            return "drawing call " + std::to_string(c);
        }
    }
    return {};
}

}  // namespace

std::string firstDifferenceFromPlainSteps(const Scenario& scenario, void (*frame)(FrameTarget&)) {
    const Recording quick = runScenario(scenario, frame);
    const Recording plain = runScenario(scenario, runReferenceFrame);
    // The loop below runs over the plain frames, so a short recording would otherwise pass as
    // agreement.
    if (plain.creatures.size() != std::size_t(scenario.frames)) {
        return "the plain steps ran " + std::to_string(plain.creatures.size()) + " frames";
    }
    for (std::size_t f = 0; f < plain.creatures.size(); ++f) {
        const std::string frame = "frame " + std::to_string(f) + ", ";
        std::string difference = firstCreatureDifference(quick.creatures[f], plain.creatures[f]);
        if (difference.empty()) {
            difference = firstCallDifference(quick.calls[f], plain.calls[f]);
        }
        if (difference.empty() && quick.lastTicks[f] != plain.lastTicks[f]) {
            difference = "lastTick";
        }
        if (!difference.empty()) {
            return frame + difference;
        }
    }
    // Catches a run that drew more or fewer random numbers without leaving a trace in the
    // creatures.
    if (quick.nextDraw != plain.nextDraw) {
        return "the next random draw after the last frame";
    }
    return {};
}

}  // namespace saver::fixture
