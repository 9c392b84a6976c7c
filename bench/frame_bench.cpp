// The frame step beside the least any frame of the plain steps must do (the distance of every
// ordered pair) and beside the plain steps themselves, over flocks of the shapes that matter.
// bench/frame_table.py turns a run into the table of the README.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "config/parameter_set.h"
#include "creatures/flock.h"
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

// How a flock is brought about: the parameters it flies with, how many frames it flew, and
// what was done to it after.
struct Shape {
    void (*adjust)(ParameterSet&);
    int formingFrames;            // 0: a uniform random cloud, straight from the start
    void (*reshape)() = nullptr;  // changes the formed flock; null leaves it
    bool startsAgain = false;     // every frame starts from the shape again, which flying undoes
};

void keepDefaults(ParameterSet&) {}
// At a small range most creatures see at most panicNumber others and take the nearest.
void narrowSight(ParameterSet& p) {
    p.visibilityRange = 0.01f;
}
void narrowSightTwentyTaken(ParameterSet& p) {
    p.visibilityRange = 0.01f;
    p.consideredNumber = 20;
}
// Everyone in sight of everyone, and everyone panicking.
void everyoneInSightPanics(ParameterSet& p) {
    p.visibilityRange = 1e30f;
    p.panicNumber = 1000000;
}

// One creature in the middle of the flock order at NaN, as a damaged record would put it.
void placeOneAtNaN() {
    std::next(flock.begin(), std::ptrdiff_t(flock.size() / 2))->x = NAN;
}

// The 21st creature of the flock order at NaN: near the top of every other's neighbour queue,
// where it can rise and hide some of the nearest.
void placeTwentyFirstAtNaN() {
    std::next(flock.begin(), 20)->x = NAN;
}

// Every creature at NaN, as a damaged record leaves the flock a frame after it.
void placeEveryoneAtNaN() {
    for (Creature& c : flock) {
        c.x = NAN;
    }
}

// Every five creatures in flock order on one spot, the first one's: equal distances, whose
// order the queue's layout decides.
void stackInFives() {
    const std::vector<Creature> formedPlaces(flock.begin(), flock.end());
    std::size_t index = 0;
    for (Creature& c : flock) {
        const Creature& spot = formedPlaces[index / 5 * 5];
        c.x = spot.x;
        c.y = spot.y;
        ++index;
    }
}

// Every creature moved to the nearest point of a lattice 1/64 of a unit apart: many of the
// nearest others of each lie on different spots at equal distances, which the queue orders.
void snapToLattice() {
    for (Creature& c : flock) {
        c.x = std::round(c.x * 64.0f) / 64.0f;
        c.y = std::round(c.y * 64.0f) / 64.0f;
    }
}

void everyonePanics(ParameterSet& p) {
    p.panicNumber = 1000000;
}

// Where a long pause sends a flock: scattered over 40 x 40 world units around the world.
void scatterFarAndWide() {
    std::minstd_rand placer(7);
    std::uniform_real_distribution<float> across(-19.5f, 20.5f);
    for (Creature& c : flock) {
        c.x = across(placer);
        c.y = across(placer);
    }
}

constexpr Shape formed{keepDefaults, 500};
constexpr Shape manyPanic{narrowSight, 300};
constexpr Shape manyPanicTwentyTaken{narrowSightTwentyTaken, 300};
constexpr Shape cloud{keepDefaults, 0, nullptr, true};
constexpr Shape formedOneAtNaN{keepDefaults, 500, placeOneAtNaN};
constexpr Shape scattered{keepDefaults, 500, scatterFarAndWide, true};
constexpr Shape allInSightPanicking{everyoneInSightPanics, 300};
constexpr Shape manyPanicNearNaN{narrowSight, 300, placeTwentyFirstAtNaN};
constexpr Shape stackedPanicking{everyonePanics, 300, stackInFives, true};
constexpr Shape allAtNaN{keepDefaults, 500, placeEveryoneAtNaN};
constexpr Shape latticePanicking{everyonePanics, 300, snapToLattice, true};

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
    shape.adjust(currentParameters);
    currentParameters.totalNumber = size;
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
        if (shape.reshape != nullptr) {
            shape.reshape();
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
        if (shape.startsAgain) {
            state.PauseTiming();
            shapeFlock(shape, size);
            state.ResumeTiming();
        }
        benchTick += frameTime;
        frame(target);
    }
}

// The pair floor of the flock of the shape, on the same positions as its frames.
void pairFloorBenchmark(benchmark::State& state, const Shape& shape) {
    shapeFlock(shape, static_cast<std::int32_t>(state.range(0)));
    const PairFloor floor(flock);
    const double range = double(currentParameters.visibilityRange);
    for (auto _ : state) {
        benchmark::DoNotOptimize(floor.countVisible(range));
    }
}

// Each shape's name, as bench/frame_table.py knows it, and the sizes it is measured at; the
// plain steps are measured where a frame of them takes well under a second.
struct Measured {
    const char* name;
    const Shape* shape;
    std::vector<std::int64_t> sizes;
    std::vector<std::int64_t> plainSizes;
};

void registerAll() {
    const Measured measured[] = {
        {"formed", &formed, {50, 500, 2000, 10000, 50000}, {50, 500, 2000}},
        {"manyPanic", &manyPanic, {2000, 10000}, {2000}},
        {"manyPanicTwentyTaken", &manyPanicTwentyTaken, {2000}, {2000}},
        {"cloud", &cloud, {2000, 10000}, {2000}},
        {"oneAtNaN", &formedOneAtNaN, {2000}, {2000}},
        {"scattered", &scattered, {2000}, {2000}},
        {"allInSightPanicking", &allInSightPanicking, {2000}, {2000}},
        {"manyPanicNearNaN", &manyPanicNearNaN, {2000}, {2000}},
        {"stackedPanicking", &stackedPanicking, {2000}, {2000}},
        {"latticePanicking", &latticePanicking, {2000}, {2000}},
        {"allAtNaN", &allAtNaN, {2000}, {2000}},
    };
    for (const Measured& m : measured) {
        const Shape& shape = *m.shape;
        const std::string name = m.name;
        auto* frame = benchmark::RegisterBenchmark(
            ("Frame_" + name).c_str(),
            [&shape](benchmark::State& state) { frameBenchmark(state, shape, runFrame); });
        auto* floor = benchmark::RegisterBenchmark(
            ("PairFloor_" + name).c_str(),
            [&shape](benchmark::State& state) { pairFloorBenchmark(state, shape); });
        for (const std::int64_t size : m.sizes) {
            frame->Arg(size)->Unit(benchmark::kMillisecond);
            if (size <= 10000) {
                floor->Arg(size)->Unit(benchmark::kMillisecond);
            }
        }
        if (!m.plainSizes.empty()) {
            auto* plain = benchmark::RegisterBenchmark(
                ("PlainFrame_" + name).c_str(), [&shape](benchmark::State& state) {
                    frameBenchmark(state, shape, fixture::runReferenceFrame);
                });
            for (const std::int64_t size : m.plainSizes) {
                plain->Arg(size)->Unit(benchmark::kMillisecond);
            }
        }
    }
}

}  // namespace
}  // namespace saver

int main(int argc, char** argv) {
    saver::registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
