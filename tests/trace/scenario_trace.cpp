/*
 * Replays the frame scenarios through the program's own runFrame and prints the results as text
 * that two builds can compare. One entry point prints a digest for each frame of every scenario,
 * which shows where runs part; the other prints the creatures and drawing calls of one chosen
 * frame, which shows how. Both number scenarios by their place in the frameScenarios list, so a
 * number from the first output can be given to the second.
 */
#include "trace/scenario_trace.h"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "flock/frame_step.h"
#include "support/frame_scenarios.h"
#include "trace/trace_output.h"

namespace saver::trace {

namespace {

// The order in which values are added is part of the output: builds being compared must share it.
// The kind of each call is included, so calls that draw nothing count as well.
void addFrame(Digest& digest, const std::vector<Creature>& creatures,
              const std::vector<fixture::RecordingTarget::Call>& calls, std::uint32_t lastTick) {
    for (const Creature& c : creatures) {
        digest.add(c.x);
        digest.add(c.y);
        digest.add(c.speed);
        digest.add(c.heading);
        digest.add(c.turnRate);
    }
    for (const fixture::RecordingTarget::Call& call : calls) {
        digest.add(static_cast<std::uint32_t>(call.kind));
        digest.add(call.x);
        digest.add(call.y);
        digest.add(call.stepX);
        digest.add(call.stepY);
    }
    digest.add(lastTick);
}

}  // namespace

int traceScenarios() {
    const auto scenarios = fixture::frameScenarios();
    for (std::size_t number = 0; number < scenarios.size(); ++number) {
        const fixture::Recording run = fixture::runScenario(scenarios[number], runFrame);
        std::printf("scenario %zu label %s\n", number, scenarios[number].label);
        // The creatures, calls and last ticks of a recording are parallel lists, with one entry
        // per frame at the same index.
        for (std::size_t frame = 0; frame < run.creatures.size(); ++frame) {
            Digest digest;
            addFrame(digest, run.creatures[frame], run.calls[frame], run.lastTicks[frame]);
            std::printf("scenario %zu frame %zu %016" PRIx64 "\n", number, frame, digest.value());
        }
        // The next random draw shows whether the generator was left in the same state, which the
        // frames alone might not reveal.
        std::printf("scenario %zu next-draw %d\n", number, run.nextDraw);
    }
    return 0;
}

int dumpScenarioFrame(int number, int frame) {
    const auto scenarios = fixture::frameScenarios();
    // The negative test comes before the cast, which would turn -1 into a huge index, and the
    // range test before the list is indexed. With 10 frames, 9 is the last one accepted.
    if (number < 0 || std::size_t(number) >= scenarios.size() || frame < 0 ||
        frame >= scenarios[std::size_t(number)].frames) {
        std::fprintf(stderr, "flock_trace: no frame %d in scenario %d\n", frame, number);
        return 2;
    }
    // The whole scenario runs even for an early frame, because the recording is picked from
    // afterwards.
    const fixture::Recording run = fixture::runScenario(scenarios[std::size_t(number)], runFrame);
    const std::string name = "scenario-" + std::to_string(number);
    std::size_t index = 0;
    for (const Creature& c : run.creatures[std::size_t(frame)]) {
        printCreature(name.c_str(), frame, index++, c);
    }
    index = 0;
    for (const fixture::RecordingTarget::Call& call : run.calls[std::size_t(frame)]) {
        // Other kinds of call are skipped without advancing the index, so it counts drawings only:
        // a draw that follows one other call is still number 0.
        if (call.kind == fixture::RecordingTarget::Kind::Draw) {
            printDraw(name.c_str(), frame, index++, call.x, call.y, call.stepX, call.stepY);
        }
    }
    return 0;
}

}  // namespace saver::trace
