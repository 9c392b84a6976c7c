// The 32-bit build's frames, timed where they run: the simulation alone beside the pair floor,
// and whole frames drawn with GDI into a real saver window through its window procedure.
//
//   frame_rate_bench          the full measurement, some minutes
//   frame_rate_bench smoke    a few frames of a small flock, to show that it runs
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "back_buffer.h"
#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "flock/frame_step.h"
#include "flock/tick_counter.h"
#include "flock/world.h"
#include "pair_floor.h"
#include "saver_window.h"
#include "support/recording_target.h"

namespace saver {
namespace {

constexpr std::uint32_t frameTime = 16;
constexpr int windowWidth = 1024;
constexpr int windowHeight = 768;

// Every reading of the tick counter is one frame later, so the flock flies the same however
// fast the machine draws.
std::uint32_t benchTick = 1000;
std::uint32_t readBenchTick() {
    return benchTick += frameTime;
}

double seconds() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) / double(frequency.QuadPart);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The flocks measured: the default parameters, and a narrow sight in which most creatures panic
// and each takes its 20 nearest, a number the dialog offers.
struct Flight {
    const char* label;
    std::int32_t size;
    float visibilityRange;
    std::int32_t consideredNumber;
};
constexpr float defaultRange = 0.07f;
constexpr std::int32_t defaultConsidered = 5;

// A flock of the flight's size that has flown `frames` frames with its parameters.
void formFlock(const Flight& flight, int frames) {
    tickCount = readBenchTick;
    applyDefaultParameters(currentParameters);
    currentParameters.totalNumber = flight.size;
    currentParameters.visibilityRange = flight.visibilityRange;
    currentParameters.consideredNumber = flight.consideredNumber;
    resizeFlock(0);
    initWorld(windowWidth, windowHeight);
    fixture::DrawNothing target;
    for (int frame = 0; frame < frames; ++frame) {
        runFrame(target);
    }
}

// Milliseconds per frame of the simulation alone, the median of `repetitions` runs.
double simulationMilliseconds(int frames, int repetitions) {
    const std::vector<Creature> start(flock.begin(), flock.end());
    fixture::DrawNothing target;
    std::vector<double> runs;
    for (int r = 0; r < repetitions; ++r) {
        flock.assign(start.begin(), start.end());
        const double begin = seconds();
        for (int frame = 0; frame < frames; ++frame) {
            runFrame(target);
        }
        runs.push_back((seconds() - begin) * 1000.0 / frames);
    }
    return median(runs);
}

// Where the floor's count goes, so that its loop is not optimized away.
volatile std::int32_t floorSink = 0;

// Milliseconds of the pair floor of the flock as it stands.
double pairFloorMilliseconds(int repetitions) {
    const PairFloor floor(flock);
    const double range = double(currentParameters.visibilityRange);
    std::vector<double> runs;
    for (int r = 0; r < repetitions; ++r) {
        const double begin = seconds();
        floorSink = floor.countVisible(range);
        runs.push_back((seconds() - begin) * 1000.0);
    }
    return median(runs);
}

bool pumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            return false;
        }
        DispatchMessageA(&message);
    }
    return true;
}

// Frames per second of whole frames in a full-screen saver window made by the saver's own
// window procedure, which keeps the flock formed before; the median of `repetitions` runs of
// `frames` frames. 0 when the window could not be made or went away during the runs.
double wholeFramesPerSecond(HINSTANCE instance, int frames, int repetitions) {
    HWND window = createSaverWindow(instance, nullptr);
    if (window == nullptr) {
        return 0.0;
    }
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    BackBufferFrame target(window);
    std::vector<double> runs;
    for (int r = 0; r < repetitions && pumpMessages() && IsWindow(window); ++r) {
        const double begin = seconds();
        for (int frame = 0; frame < frames; ++frame) {
            runFrame(target);
        }
        runs.push_back(frames / (seconds() - begin));
    }
    const bool lasted = IsWindow(window) && int(runs.size()) == repetitions;
    if (IsWindow(window)) {
        DestroyWindow(window);
    }
    while (pumpMessages()) {
    }
    return lasted ? median(runs) : 0.0;
}

}  // namespace
}  // namespace saver

int main(int argc, char** argv) {
    using namespace saver;
    const bool smoke = argc > 1 && std::strcmp(argv[1], "smoke") == 0;
    const int repetitions = smoke ? 1 : 5;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    registerSaverClass(instance);

    const std::vector<Flight> smokeFlights{
        {"default parameters", 50, defaultRange, defaultConsidered}};
    const std::vector<Flight> simulated{
        {"default parameters", 2000, defaultRange, defaultConsidered},
        {"default parameters", 10000, defaultRange, defaultConsidered},
        {"range 0.01, 20 considered", 2000, 0.01f, 20},
    };
    std::printf("simulation alone, formed flocks; median of %d runs\n", repetitions);
    for (const Flight& flight : smoke ? smokeFlights : simulated) {
        formFlock(flight, smoke ? 5 : 500);
        const double frame = simulationMilliseconds(smoke ? 5 : 200, repetitions);
        const double floor = pairFloorMilliseconds(repetitions);
        std::printf("  %s, N = %5d: frame %8.3f ms, pair floor %9.3f ms, frame / floor %s%.1f\n",
                    flight.label, int(flight.size), frame, floor, frame < floor ? "1/" : "",
                    frame < floor ? floor / frame : frame / floor);
    }

    std::printf("whole frames with GDI in a full-screen saver window of %dx%d; median of %d runs\n",
                GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN),
                repetitions);
    const std::vector<Flight> drawn{
        {"default parameters", 500, defaultRange, defaultConsidered},
        {"default parameters", 2000, defaultRange, defaultConsidered},
        {"default parameters", 5000, defaultRange, defaultConsidered},
        {"default parameters", 10000, defaultRange, defaultConsidered},
        {"range 0.01, 20 considered", 2000, 0.01f, 20},
    };
    bool allRan = true;
    for (const Flight& flight : smoke ? smokeFlights : drawn) {
        formFlock(flight, smoke ? 5 : 300);
        const double rate = wholeFramesPerSecond(instance, smoke ? 5 : 120, repetitions);
        std::printf("  %s, N = %5d: %7.1f frames per second\n", flight.label, int(flight.size),
                    rate);
        allRan = allRan && rate > 0.0;
    }
    return allRan ? 0 : 1;
}
