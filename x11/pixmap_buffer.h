#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "flock/frame_step.h"

namespace saver {

// The off-screen copy of the window that each frame is drawn into, with what draws there.
struct PixmapBuffer {
    Display* display = nullptr;
    Window window = 0;
    Pixmap pixmap = 0;  // of the window's size and depth, or none
    GC gc = nullptr;
    int width = 0;
    int height = 0;
    unsigned depth = 0;  // the window's
    unsigned long black = 0;
    unsigned long grey = 0;  // 0x7F7F7F
    unsigned long white = 0;
    XFontStruct* font = nullptr;       // of the overlay
    std::vector<std::string> overlay;  // lines drawn in a box at the bottom left of each frame
};

// Makes the drawing context, the overlay's font and the three colours in the window's colour
// map; the pixmap comes with the first size. Returns why it could not, else empty.
std::string makeDrawingObjects(PixmapBuffer& buffer, Display* display, Window window);

// Sets the pixel scale for the window's new size and makes the pixmap anew for it.
void resizePixmapBuffer(PixmapBuffer& buffer, int width, int height);

void releasePixmapBuffer(PixmapBuffer& buffer);

// What runFrame draws into: the pixmap, copied to the window in one block at the end.
class PixmapFrame final : public FrameTarget {
  public:
    explicit PixmapFrame(PixmapBuffer& buffer) : buffer_(buffer) {}

    void clearBackBuffer() override;
    void drawCreature(float x, float y, float stepX, float stepY) override;
    void presentBackBuffer() override;

  private:
    PixmapBuffer& buffer_;
};

}  // namespace saver
