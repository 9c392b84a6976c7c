#pragma once

#include <windows.h>

#include "flock/frame_step.h"

namespace saver {

// The off-screen copy of the saver window's client area that each frame is drawn into.
struct BackBuffer {
    HDC memoryDC;     // compatible with the window's context, or none
    HBITMAP bitmap;   // of the client size, selected into memoryDC, or none
    RECT clientRect;  // the client area when the buffer was made; right and bottom are its size
};

extern BackBuffer backBuffer;
extern HBRUSH creatureBrush;  // solid grey, or none

void createCreatureBrush();

// Sets the pixel scale for the new client size and makes the buffer anew for it.
void resizeBackBuffer(HWND window, int width, int height);

// Deletes the buffer and the brush; every handle is none afterwards.
void releaseDrawingObjects();

// What runFrame draws into: the back buffer, copied to the window in one block at the end.
class BackBufferFrame final : public FrameTarget {
  public:
    explicit BackBufferFrame(HWND window) : window_(window) {}

    void clearBackBuffer() override;
    // A grey disc with a white outline at the position, trailing a white line two steps back.
    void drawCreature(float x, float y, float stepX, float stepY) override;
    void presentBackBuffer() override;

  private:
    HWND window_;
};

}  // namespace saver
