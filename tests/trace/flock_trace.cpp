// Runs seeded flocks for many frames and prints what they did, so that the native, the Windows
// and the WebAssembly builds can be shown to step the flock bit for bit alike.
//
//   flock_trace                      one digest line per frame of every run, then each run's
//                                    final creatures and its next random draw
//   flock_trace dump RUN FRAME       every creature and drawing call after one frame of a run
//   flock_trace scenarios            the same for the frame scenarios of the tests, by number
//   flock_trace scenario-dump N F    every creature and drawing call after frame F of scenario N
//   flock_trace compare DUMP DUMP    where two dumps first differ, and by how many ulps
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "flock/frame_step.h"
#include "flock/random.h"
#include "flock/tick_counter.h"
#include "flock/world.h"
#include "trace/scenario_trace.h"
#include "trace/trace_output.h"

namespace saver {
namespace {

using trace::bits;
using trace::Digest;
using trace::printCreature;
using trace::printDraw;

struct TraceRun {
    const char* name;
    std::uint32_t seed;
    std::int32_t size;
    int frames;
    void (*adjust)(ParameterSet&);
};

const TraceRun runs[] = {
    {"defaults", 101, 50, 2000, [](ParameterSet&) {}},
    {"defaults-200", 102, 200, 1000, [](ParameterSet&) {}},
    {"crowded", 103, 80, 2000, [](ParameterSet& p) { p.visibilityRange = 0.3f; }},
    {"panicking", 104, 60, 2000, [](ParameterSet& p) { p.panicNumber = 1000; }},
    {"queue-taken", 105, 7, 2000,
     [](ParameterSet& p) {
         p.panicNumber = 1000;
         p.consideredNumber = 20;
     }},
    // Every creature Ok: nothing but motion and the walls.
    {"motion-only", 106, 50, 2000,
     [](ParameterSet& p) {
         p.panicNumber = -1;
         p.crowdNumber = 1000;
     }},
};

// Mostly ordinary frames, now and then one within a tick or after a pause.
const std::uint32_t elapsedTimes[] = {16, 16, 17, 15, 16, 0, 16, 33, 16, 16, 250, 16};

std::uint32_t traceTick = 0;
std::uint32_t readTraceTick() {
    return traceTick;
}

class Recorder : public FrameTarget {
  public:
    void clearBackBuffer() override { draws.clear(); }
    void drawCreature(float x, float y, float stepX, float stepY) override {
        draws.push_back({x, y, stepX, stepY});
    }
    void presentBackBuffer() override {}

    struct Draw {
        float x, y, stepX, stepY;
    };
    std::vector<Draw> draws;
};

void startRun(const TraceRun& run) {
    tickCount = readTraceTick;
    traceTick = run.seed;
    applyDefaultParameters(currentParameters);
    run.adjust(currentParameters);
    currentParameters.totalNumber = run.size;
    resizeFlock(0);
    initWorld(1024, 768);
}

void stepFrame(int frame, Recorder& recorder) {
    traceTick += elapsedTimes[frame % std::size(elapsedTimes)];
    runFrame(recorder);
}

void printCreatures(const char* name, int frame, const Recorder& recorder) {
    std::size_t index = 0;
    for (const Creature& c : flock) {
        printCreature(name, frame, index++, c);
    }
    index = 0;
    for (const Recorder::Draw& d : recorder.draws) {
        printDraw(name, frame, index++, d.x, d.y, d.stepX, d.stepY);
    }
}

int traceAll() {
    for (const TraceRun& run : runs) {
        startRun(run);
        Recorder recorder;
        for (int frame = 0; frame < run.frames; ++frame) {
            stepFrame(frame, recorder);
            Digest digest;
            for (const Creature& c : flock) {
                digest.add(c.x);
                digest.add(c.y);
                digest.add(c.speed);
                digest.add(c.heading);
                digest.add(c.turnRate);
            }
            for (const Recorder::Draw& d : recorder.draws) {
                digest.add(d.x);
                digest.add(d.y);
                digest.add(d.stepX);
                digest.add(d.stepY);
            }
            digest.add(world.lastTick);
            std::printf("frame %s %d %016" PRIx64 "\n", run.name, frame, digest.value());
        }
        printCreatures(run.name, run.frames - 1, recorder);
        std::printf("next-draw %s %d\n", run.name, randomDraw());
    }
    return 0;
}

int dumpFrame(const std::string& name, int wanted) {
    for (const TraceRun& run : runs) {
        if (name != run.name || wanted < 0 || wanted >= run.frames) {
            continue;
        }
        startRun(run);
        Recorder recorder;
        for (int frame = 0; frame <= wanted; ++frame) {
            stepFrame(frame, recorder);
        }
        printCreatures(run.name, wanted, recorder);
        return 0;
    }
    std::fprintf(stderr, "flock_trace: no frame %d in a run named %s\n", wanted, name.c_str());
    return 2;
}

// Distance in units in the last place between two floats of the same sign class, counting
// across zero.
std::int64_t ulps(std::uint32_t a, std::uint32_t b) {
    auto ordered = [](std::uint32_t v) {
        const std::int64_t magnitude = v & 0x7FFFFFFFu;
        return (v & 0x80000000u) != 0 ? -magnitude : magnitude;
    };
    const std::int64_t difference = ordered(a) - ordered(b);
    return difference < 0 ? -difference : difference;
}

std::vector<std::string> readLines(const char* path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// What the comparison of two dumps has found so far.
struct DumpComparison {
    bool reported = false;
    std::int64_t largest = 0;
    std::size_t differing = 0;
};

// Compares the fields of one line of each dump, noting every difference and printing the first.
// Returns false when the two lines do not describe the same thing.
bool compareDumpLine(const std::string& first, const std::string& second, DumpComparison& found) {
    static const char* const creatureFields[] = {"x", "y", "speed", "heading", "turnRate"};
    static const char* const drawFields[] = {"x", "y", "stepX", "stepY"};
    std::istringstream a(first);
    std::istringstream b(second);
    std::string kind, name, kindB, nameB;
    int frame = 0, frameB = 0;
    std::size_t index = 0, indexB = 0;
    a >> kind >> name >> frame >> index;
    b >> kindB >> nameB >> frameB >> indexB;
    if (kind != kindB || name != nameB || frame != frameB || index != indexB) {
        return false;
    }
    const bool creature = kind == "creature";
    const int fields = creature ? 5 : 4;
    for (int field = 0; field < fields; ++field) {
        std::string wordA, wordB;
        a >> wordA;
        b >> wordB;
        const auto valueA = static_cast<std::uint32_t>(std::strtoul(wordA.c_str(), nullptr, 16));
        const auto valueB = static_cast<std::uint32_t>(std::strtoul(wordB.c_str(), nullptr, 16));
        if (valueA == valueB) {
            continue;
        }
        ++found.differing;
        const std::int64_t apart = ulps(valueA, valueB);
        found.largest = apart > found.largest ? apart : found.largest;
        if (!found.reported) {
            float floatA, floatB;
            std::memcpy(&floatA, &valueA, sizeof floatA);
            std::memcpy(&floatB, &valueB, sizeof floatB);
            std::printf(
                "first difference: run %s, frame %d, %s %zu, %s: %.9g (%s) against "
                "%.9g (%s), %" PRId64 " ulps apart\n",
                name.c_str(), frame, creature ? "creature" : "drawing call", index,
                creature ? creatureFields[field] : drawFields[field], double(floatA), wordA.c_str(),
                double(floatB), wordB.c_str(), apart);
            found.reported = true;
        }
    }
    return true;
}

int compareDumps(const char* firstPath, const char* secondPath) {
    const std::vector<std::string> first = readLines(firstPath);
    const std::vector<std::string> second = readLines(secondPath);
    if (first.size() != second.size() || first.empty()) {
        std::printf("the dumps differ in length: %zu and %zu lines\n", first.size(), second.size());
        return 1;
    }
    DumpComparison found;
    for (std::size_t line = 0; line < first.size(); ++line) {
        if (!compareDumpLine(first[line], second[line], found)) {
            std::printf("the dumps differ in layout at line %zu\n", line + 1);
            return 1;
        }
    }
    if (!found.reported) {
        std::printf("the dumps agree bit for bit\n");
        return 0;
    }
    std::printf("%zu fields differ in that frame, the largest by %" PRId64 " ulps\n",
                found.differing, found.largest);
    return 1;
}

}  // namespace
}  // namespace saver

int main(int argc, char** argv) {
    if (argc == 1) {
        return saver::traceAll();
    }
    if (argc == 4 && std::strcmp(argv[1], "dump") == 0) {
        return saver::dumpFrame(argv[2], std::atoi(argv[3]));
    }
    if (argc == 2 && std::strcmp(argv[1], "scenarios") == 0) {
        return saver::trace::traceScenarios();
    }
    if (argc == 4 && std::strcmp(argv[1], "scenario-dump") == 0) {
        return saver::trace::dumpScenarioFrame(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    if (argc == 4 && std::strcmp(argv[1], "compare") == 0) {
        return saver::compareDumps(argv[2], argv[3]);
    }
    std::fprintf(stderr,
                 "usage: flock_trace [dump RUN FRAME | scenarios | scenario-dump N FRAME | compare "
                 "DUMP DUMP]\n");
    return 2;
}
