// The frame the program runs against a plain reading of the frame steps written out apart from
// it, over many seeded frames, bit for bit: creatures, drawing calls and the random generator.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "config/parameter_set.h"
#include "flock/frame_step.h"
#include "support/frame_scenarios.h"
#include "support/recording_target.h"
#include "support/reference_frame.h"

namespace saver {
namespace {

using fixture::Recording;
using fixture::RecordingTarget;
using fixture::Scenario;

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
    for (const Scenario& s : fixture::frameScenarios()) {
        const Recording quick = fixture::runScenario(s, runFrame);
        const Recording plain = fixture::runScenario(s, fixture::runReferenceFrame);
        ASSERT_EQ(plain.creatures.size(), std::size_t(s.frames)) << s.label;
        EXPECT_EQ(firstDifference(quick, plain), "") << s.label;
    }
}

}  // namespace
}  // namespace saver
