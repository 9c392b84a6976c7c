#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <vector>

#include "config/parameter_set.h"
#include "flock/flock.h"
#include "flock/frame_step.h"
#include "flock/perception.h"
#include "flock/tick_counter.h"
#include "flock/world.h"
#include "tests/support/reference_frame.h"

namespace saver {
namespace {

constexpr std::uint32_t frameTime = 16;
constexpr int formingFrames = 500;

std::uint32_t benchTick = 1000;
std::uint32_t readBenchTick() {
    return benchTick;
}

class DrawNothing : public FrameTarget {
  public:
    void clearBackBuffer() override {}
    void drawCreature(float, float, float, float) override {}
    void presentBackBuffer() override {}
};

struct FormedFlock {
    std::vector<Creature> creatures;
    World world;
};

// Brings the flock to `size` creatures that have flown together for some hundreds of frames
// with the default parameters; formed once per size and restored for every benchmark run.
void formFlock(std::int32_t size) {
    static std::map<std::int32_t, FormedFlock> formed;
    tickCount = readBenchTick;
    applyDefaultParameters(currentParameters);
    currentParameters.totalNumber = size;
    auto found = formed.find(size);
    if (found == formed.end()) {
        resizeFlock(0);
        initWorld(1024, 768);
        DrawNothing target;
        for (int frame = 0; frame < formingFrames; ++frame) {
            benchTick += frameTime;
            runFrame(target);
        }
        found = formed.emplace(size, FormedFlock{{flock.begin(), flock.end()}, world}).first;
    }
    flock.assign(found->second.creatures.begin(), found->second.creatures.end());
    world = found->second.world;
    benchTick = world.lastTick;
}

void frameBenchmark(benchmark::State& state, void (*frame)(FrameTarget&)) {
    const auto size = static_cast<std::int32_t>(state.range(0));
    formFlock(size);
    DrawNothing target;
    frame(target);  // a first frame at the size takes its storage
    for (auto _ : state) {
        benchTick += frameTime;
        frame(target);
    }
    state.SetItemsProcessed(state.iterations() * size * (size - 1));
}

void BM_Frame(benchmark::State& state) {
    frameBenchmark(state, runFrame);
}

void BM_PlainStepsFrame(benchmark::State& state) {
    frameBenchmark(state, fixture::runReferenceFrame);
}

// The least any frame must do: the distance of every ordered pair and its comparison with the
// range, over positions lying in a line in memory.
void BM_PairFloor(benchmark::State& state) {
    const auto size = static_cast<std::int32_t>(state.range(0));
    formFlock(size);
    std::vector<float> xs;
    std::vector<float> ys;
    for (const Creature& c : flock) {
        xs.push_back(c.x);
        ys.push_back(c.y);
    }
    const double range = double(currentParameters.visibilityRange);
    for (auto _ : state) {
        std::int32_t visible = 0;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                visible += perceivedDistance(xs[i], ys[i], xs[j], ys[j]) < range ? 1 : 0;
            }
            for (std::size_t j = i + 1; j < xs.size(); ++j) {
                visible += perceivedDistance(xs[i], ys[i], xs[j], ys[j]) < range ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * size * (size - 1));
}

BENCHMARK(BM_PairFloor)->Arg(50)->Arg(500)->Arg(2000);
BENCHMARK(BM_Frame)->Arg(50)->Arg(500)->Arg(2000);
BENCHMARK(BM_PlainStepsFrame)->Arg(50)->Arg(500)->Arg(2000);

}  // namespace
}  // namespace saver

BENCHMARK_MAIN();
