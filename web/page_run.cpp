// The page's run in stretches: a flock made, cleared or fitted a batch at a time, and a frame
// stepped a batch at a time, each stretch ending in time for the browser's next animation frame.
#include "page_run.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "flock/frame_run.h"
#include "flock/tick_counter.h"
#include "flock/world.h"

namespace saver {

namespace {

struct PageRun {
    bool clearing = false;  // the old flock is being given back before a fresh one is made
    FlockBuild build;
    bool cutShort = false;  // fitted to memory with fewer creatures than asked for
};
PageRun run;

// A creature whose place is no longer a number never comes back by itself, and draws nothing.
bool flockLost() {
    return std::any_of(flock.begin(), flock.end(), [](const Creature& creature) {
        return !std::isfinite(creature.x) || !std::isfinite(creature.y);
    });
}

bool flockCutShort() {
    const std::int32_t asked = currentParameters.totalNumber;
    return asked > 0 && flock.size() < std::size_t(asked);
}

// The fresh flock's first frame counts its time from the end of the clearing, not from a
// frame of the old flock, which would fling it far outside the world.
void clearBatch() {
    const std::size_t dropped = std::min(flock.size(), creaturesMadePerBatch);
    resizeFlock(static_cast<std::uint32_t>(flock.size() - dropped));
    if (flock.empty()) {
        run.clearing = false;
        world.lastTick = tickCount();
    }
}

void makeFlockAnew() {
    abandonFrame();
    run = PageRun{true, FlockBuild{}, false};
}

}  // namespace

void startPageRun(std::int32_t width, std::int32_t height) {
    makeFlockAnew();
    setUpWorld(width, height);
}

// Only a flock that has been running whole is grown or shrunk in place; one being made, cut
// short or lost is given back and made anew, so that its creatures start at rest in the world.
void followTotalNumber() {
    if (run.clearing || !run.build.fitted || run.cutShort || flockLost()) {
        makeFlockAnew();
    } else {
        abandonFrame();
        run.build = FlockBuild{};
    }
}

void replaceLostFlock() {
    if (flockLost()) {
        makeFlockAnew();
    }
}

PageStep advancePageRun(FrameTarget& target, double milliseconds) {
    const double until = emscripten_get_now() + milliseconds;
    do {
        if (run.clearing) {
            clearBatch();
        } else if (!run.build.fitted) {
            if (stepFlockBuild(run.build, spareBytesForPage) && flockCutShort()) {
                run.cutShort = true;
                return PageStep::FlockCut;
            }
        } else if (stepFrameBatch(target)) {
            return PageStep::FrameDone;
        }
    } while (emscripten_get_now() < until);
    return PageStep::Working;
}

}  // namespace saver
