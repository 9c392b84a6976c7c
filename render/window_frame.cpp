/*
 * Adapts a window's back buffer to the FrameTarget interface, so that the frame step can draw
 * without a window handle.
 */
#include "render/window_frame.h"

#include "flock/frame_step.h"
#include "render/back_buffer.h"

namespace saver {

namespace {

class WindowFrame final : public FrameTarget {
  public:
    explicit WindowFrame(HWND window) : window_(window) {}

    // Without saver:: the name would find this method and call itself without end.
    void clearBackBuffer() override { saver::clearBackBuffer(); }
    void drawCreature(float x, float y, float stepX, float stepY) override {
        saver::drawCreature(x, y, stepX, stepY);
    }
    void presentBackBuffer() override { saver::presentBackBuffer(window_); }

  private:
    HWND window_;
};

}  // namespace

void runFrame(HWND window) {
    WindowFrame target(window);
    runFrame(target);
}

}  // namespace saver
