// The frame step beside the least any frame of the plain steps must do (the distance of every
// ordered pair) and beside the plain steps themselves, over flocks of the shapes that matter.
// bench/frame_table.py turns a run into the table of the README.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "config/parameter_set.h"
#include "flock/flock.h"
#include "flock/frame_step.h"
#include "flock/perception.h"
#include "flock/tick_counter.h"
#include "flock/world.h"
#include "pair_floor.h"
#include "support/recording_target.h"
#include "support/reference_frame.h"

namespace saver {
namespace {

constexpr std::uint32_t frameTime = 16;

std::uint32_t benchTick = 1000;
std::uint32_t readBenchTick() {
    return benchTick;
}

// How a flock is brought about: the range it flies with and how many frames it flew.
struct Shape {
    float visibilityRange;
    int formingFrames;  // 0: a uniform random cloud, straight from the start
};
constexpr Shape formed{0.07f, 500};
// At a small range most creatures see at most panicNumber others and take the nearest.
constexpr Shape manyPanic{0.01f, 300};
constexpr Shape cloud{0.07f, 0};

struct Flight {
    std::vector<Creature> creatures;
    World world;
};

// Brings the flock to `size` creatures of the shape; made once per shape and size and restored
// for every benchmark run.
void shapeFlock(const Shape& shape, std::int32_t size) {
    static std::map<std::pair<const Shape*, std::int32_t>, Flight> made;
    tickCount = readBenchTick;
    applyDefaultParameters(currentParameters);
    currentParameters.totalNumber = size;
    currentParameters.visibilityRange = shape.visibilityRange;
    auto found = made.find({&shape, size});
    if (found == made.end()) {
        // The world seeds the generator from the tick count: the same tick for every run makes
        // the same flock, whichever benchmarks ran before and however long.
        benchTick = 1000;
        resizeFlock(0);
        initWorld(1024, 768);
        fixture::DrawNothing target;
        for (int frame = 0; frame < shape.formingFrames; ++frame) {
            benchTick += frameTime;
            runFrame(target);
        }
        found = made.emplace(std::pair{&shape, size}, Flight{{flock.begin(), flock.end()}, world})
                    .first;
    }
    flock.assign(found->second.creatures.begin(), found->second.creatures.end());
    world = found->second.world;
    benchTick = world.lastTick;
}

// The share of creatures that see at most panicNumber others where the flock stands.
double panickingShare() {
    const std::vector<Creature> all(flock.begin(), flock.end());
    std::size_t panicking = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::int32_t visible = 0;
        for (std::size_t j = 0; j < all.size(); ++j) {
            if (j != i && perceivedDistance(all[i].x, all[i].y, all[j].x, all[j].y) <
                              double(currentParameters.visibilityRange)) {
                ++visible;
            }
        }
        panicking += visible <= currentParameters.panicNumber ? 1 : 0;
    }
    return all.empty() ? 0.0 : double(panicking) / double(all.size());
}

void frameBenchmark(benchmark::State& state, const Shape& shape, void (*frame)(FrameTarget&)) {
    const auto size = static_cast<std::int32_t>(state.range(0));
    shapeFlock(shape, size);
    if (size <= 10000) {
        state.counters["panicking"] = panickingShare();  // a pair loop of its own: not for more
    }
    fixture::DrawNothing target;
    frame(target);  // a first frame at the size takes its storage
    for (auto _ : state) {
        if (shape.formingFrames == 0) {
            // A cloud is a cloud only while it has not flown; every frame starts from it again.
            state.PauseTiming();
            shapeFlock(shape, size);
            state.ResumeTiming();
        }
        benchTick += frameTime;
        frame(target);
    }
}

void BM_Frame(benchmark::State& state) {
    frameBenchmark(state, formed, runFrame);
}
void BM_PlainFrame(benchmark::State& state) {
    frameBenchmark(state, formed, fixture::runReferenceFrame);
}
void BM_FrameManyPanic(benchmark::State& state) {
    frameBenchmark(state, manyPanic, runFrame);
}
void BM_PlainFrameManyPanic(benchmark::State& state) {
    frameBenchmark(state, manyPanic, fixture::runReferenceFrame);
}
void BM_FrameCloud(benchmark::State& state) {
    frameBenchmark(state, cloud, runFrame);
}

// The pair floor of a formed flock.
void BM_PairFloor(benchmark::State& state) {
    shapeFlock(formed, static_cast<std::int32_t>(state.range(0)));
    const PairFloor floor(flock);
    const double range = double(currentParameters.visibilityRange);
    for (auto _ : state) {
        benchmark::DoNotOptimize(floor.countVisible(range));
    }
}

BENCHMARK(BM_PairFloor)->Arg(50)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFrame)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)->Arg(50)->Arg(500)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_PlainFrameManyPanic)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameManyPanic)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameCloud)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace saver

BENCHMARK_MAIN();
