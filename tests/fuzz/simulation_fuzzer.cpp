// An arbitrary parameter record and window size, then a few frames of the flock against a
// drawing target that checks what it is handed, and the same frames again by the plain steps,
// which must give the same bits. After the frames' ticks the input may place the creatures:
// scatter the flock by a factor around the world's middle, and put chosen creatures anywhere,
// NaN and infinity included. Counts are capped so that a frame stays cheap.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "flock/frame_step.h"
#include "flock/random.h"
#include "flock/tick_counter.h"
#include "flock/world.h"
#include "render/pixel_mapping.h"
#include "support/reference_frame.h"

namespace {

constexpr std::int32_t largestFlock = 120;
constexpr std::size_t largestFrameCount = 8;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::uint32_t fuzzTick = 0;
std::uint32_t readFuzzTick() {
    return fuzzTick;
}

// Checks the order of the calls of one frame: one clear, a draw per creature, one present; and
// keeps what each draw was handed.
class CheckingTarget : public saver::FrameTarget {
  public:
    void clearBackBuffer() override {
        require(!cleared_);
        cleared_ = true;
    }
    void drawCreature(float x, float y, float stepX, float stepY) override {
        require(cleared_ && !presented_);
        ++draws_;
        for (const float value : {x, y, stepX, stepY}) {
            drawn.push_back(value);
        }
        // The step vector is a heading's unit vector scaled by 0.005, whatever the heading.
        if (std::isfinite(stepX) && std::isfinite(stepY)) {
            require(std::fabs(stepX) <= 0.005f && std::fabs(stepY) <= 0.005f);
        }
        // Every device coordinate the drawing forms must be defined and within GDI's range.
        constexpr double bodyHalfSide = 0.002;
        for (const double value :
             {double(x) - 2.0 * double(stepX), double(y) - 2.0 * double(stepY), double(x),
              double(y), double(x) - bodyHalfSide, double(x) + bodyHalfSide,
              double(y) - bodyHalfSide, double(y) + bodyHalfSide}) {
            const std::int32_t pixels = saver::toPixels(value);
            require(pixels >= -saver::pixelLimit && pixels <= saver::pixelLimit);
        }
    }
    void presentBackBuffer() override {
        require(cleared_ && !presented_);
        presented_ = true;
    }
    void checkFrame(std::size_t creatures) const {
        require(cleared_ && presented_ && draws_ == creatures);
    }

    std::vector<float> drawn;

  private:
    bool cleared_ = false;
    bool presented_ = false;
    std::size_t draws_ = 0;
};

template <class Value>
Value take(const std::uint8_t*& data, std::size_t& size) {
    Value value{};
    if (size >= sizeof value) {
        std::memcpy(&value, data, sizeof value);
        data += sizeof value;
        size -= sizeof value;
    }
    return value;
}

std::uint16_t takeU16(const std::uint8_t*& data, std::size_t& size) {
    return take<std::uint16_t>(data, size);
}

// The rest of the input places the creatures: first a factor that scatters every creature away
// from (0.5, 0.5), or leaves them where a factor of 0 or 1 would; then any number of records of
// a creature (its flock index, wrapped) and the position it is given.
void placeCreatures(const std::uint8_t* data, std::size_t size) {
    if (saver::flock.empty() || size < sizeof(float)) {
        return;
    }
    const float factor = take<float>(data, size);
    if (factor != 0.0f) {
        for (saver::Creature& c : saver::flock) {
            c.x = static_cast<float>(0.5 + (double(c.x) - 0.5) * double(factor));
            c.y = static_cast<float>(0.5 + (double(c.y) - 0.5) * double(factor));
        }
    }
    std::vector<saver::Creature*> creatures;
    for (saver::Creature& c : saver::flock) {
        creatures.push_back(&c);
    }
    while (size >= 2 + 2 * sizeof(float)) {
        saver::Creature& c = *creatures[takeU16(data, size) % creatures.size()];
        c.x = take<float>(data, size);
        c.y = take<float>(data, size);
    }
}

// Where a panicking creature has no neighbour to take, its turn rate must stay a number.
void checkTurnsWithoutNeighbours() {
    const saver::ParameterSet& p = saver::currentParameters;
    const std::size_t others = saver::flock.empty() ? 0 : saver::flock.size() - 1;
    const bool everyonePanics = p.panicNumber >= 0 && std::size_t(p.panicNumber) >= others;
    const bool nobodyToTake = others == 0 || p.consideredNumber <= 0;
    if (everyonePanics && nobodyToTake) {
        for (const saver::Creature& creature : saver::flock) {
            require(std::isfinite(creature.turnRate));
        }
    }
}

// What a run of frames left behind: the creatures and the drawing after each frame, and the
// generator's next draw after the last.
struct FramesRun {
    std::vector<saver::Creature> creatures;
    std::vector<float> drawn;
    std::vector<std::uint32_t> lastTicks;
    int nextDraw = 0;
};

FramesRun runFrames(void (*frame)(saver::FrameTarget&), const std::uint32_t* ticks,
                    std::size_t frameCount) {
    FramesRun run;
    for (std::size_t f = 0; f < frameCount; ++f) {
        fuzzTick = ticks[f];
        CheckingTarget target;
        frame(target);
        target.checkFrame(saver::flock.size());
        require(saver::world.lastTick == fuzzTick);
        checkTurnsWithoutNeighbours();
        run.creatures.insert(run.creatures.end(), saver::flock.begin(), saver::flock.end());
        run.drawn.insert(run.drawn.end(), target.drawn.begin(), target.drawn.end());
        run.lastTicks.push_back(saver::world.lastTick);
    }
    run.nextDraw = saver::randomDraw();
    return run;
}

// The same bits, or both NaN: which NaN an operation on two of them gives follows the order
// in which the compiler puts its operands, which the language leaves open.
bool sameValue(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

bool sameValues(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!sameValue(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

bool sameCreatures(const std::vector<saver::Creature>& a, const std::vector<saver::Creature>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!sameValue(a[i].x, b[i].x) || !sameValue(a[i].y, b[i].y) ||
            !sameValue(a[i].speed, b[i].speed) || !sameValue(a[i].heading, b[i].heading) ||
            !sameValue(a[i].turnRate, b[i].turnRate)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(saver::ParameterSet)) {
        return 0;
    }
    std::memcpy(&saver::currentParameters, data, sizeof(saver::ParameterSet));
    data += sizeof(saver::ParameterSet);
    size -= sizeof(saver::ParameterSet);
    std::int32_t& total = saver::currentParameters.totalNumber;
    if (total > largestFlock) {
        total %= largestFlock + 1;
    }

    saver::tickCount = readFuzzTick;
    fuzzTick = takeU16(data, size);
    const std::int32_t width = takeU16(data, size);
    const std::int32_t height = takeU16(data, size);
    saver::initWorld(width, height);
    // The size message that follows may bring another client size than the creation's.
    const std::int32_t clientWidth = takeU16(data, size);
    const std::int32_t clientHeight = takeU16(data, size);
    saver::world.pixelsPerUnit = saver::scaleForClientSize(clientWidth, clientHeight);
    require(saver::flock.size() == std::size_t(total < 0 ? 0 : total));

    std::uint32_t ticks[largestFrameCount];
    std::size_t frameCount = 0;
    for (; frameCount < largestFrameCount && size > 0; ++frameCount) {
        fuzzTick += takeU16(data, size);
        ticks[frameCount] = fuzzTick;
    }
    placeCreatures(data, size);
    // The frame the program runs, then the plain steps from the same flock, world and generator;
    // the generator's state cannot be read back, so both runs seed it alike.
    const std::vector<saver::Creature> start(saver::flock.begin(), saver::flock.end());
    const saver::World startWorld = saver::world;
    const std::uint32_t seed = fuzzTick;
    saver::seedRandom(seed);
    const FramesRun quick = runFrames(saver::runFrame, ticks, frameCount);
    saver::flock.assign(start.begin(), start.end());
    saver::world = startWorld;
    saver::seedRandom(seed);
    const FramesRun plain = runFrames(saver::fixture::runReferenceFrame, ticks, frameCount);
    require(sameCreatures(quick.creatures, plain.creatures));
    require(sameValues(quick.drawn, plain.drawn));
    require(quick.lastTicks == plain.lastTicks);
    require(quick.nextDraw == plain.nextDraw);
    return 0;
}
