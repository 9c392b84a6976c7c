#pragma once

#include <vector>

#include "flock/frame_step.h"

namespace saver::fixture {

// A drawing target that keeps every call it gets, in order.
class RecordingTarget : public FrameTarget {
  public:
    enum class Kind { Clear, Draw, Present };
    struct Call {
        Kind kind;
        float x, y, stepX, stepY;  // for a draw only
    };

    void clearBackBuffer() override { calls.push_back({Kind::Clear, 0, 0, 0, 0}); }
    void drawCreature(float x, float y, float stepX, float stepY) override {
        calls.push_back({Kind::Draw, x, y, stepX, stepY});
    }
    void presentBackBuffer() override { calls.push_back({Kind::Present, 0, 0, 0, 0}); }

    std::vector<Call> calls;
};

// A drawing target that draws nothing, for runs that measure or count the simulation alone.
class DrawNothing final : public FrameTarget {
  public:
    void clearBackBuffer() override {}
    void drawCreature(float, float, float, float) override {}
    void presentBackBuffer() override {}
};

}  // namespace saver::fixture
