#pragma once

#include <cstdint>
#include <vector>

#include "flock/frame_step.h"

namespace saver {

// The page's picture: one 32-bit word per pixel, row by row, its bytes red, green, blue and
// alpha in memory order, as a canvas's image data holds them.
struct PixelCanvas {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

// Opaque black, grey 0x7F7F7F and white in that byte order on a little-endian machine.
inline constexpr std::uint32_t canvasBlack = 0xFF000000u;
inline constexpr std::uint32_t canvasGrey = 0xFF7F7F7Fu;
inline constexpr std::uint32_t canvasWhite = 0xFFFFFFFFu;

// Makes the picture the given size, all black; a size of no area holds no pixel.
void resizePixelCanvas(PixelCanvas& canvas, std::int32_t width, std::int32_t height);

// A one-pixel white line from the start toward the end, without the end point itself, as
// LineTo draws with a one-pixel pen. Only the pixels within the picture are set.
void drawTail(PixelCanvas& canvas, std::int32_t startX, std::int32_t startY, std::int32_t endX,
              std::int32_t endY);

// The disc that Ellipse gives for the box from (left, top) to (right, bottom), right and bottom
// edges left out: a pixel is in it when its centre lies within the ellipse that touches the
// box's outer edges. Pixels of the disc beside one outside it are its white outline, the rest
// grey.
void drawDisc(PixelCanvas& canvas, std::int32_t left, std::int32_t top, std::int32_t right,
              std::int32_t bottom);

// What runFrame draws into on the page: the picture, cleared black, each creature its tail and
// then its disc. The page copies the picture to the canvas when the frame is done.
class CanvasFrame final : public FrameTarget {
  public:
    explicit CanvasFrame(PixelCanvas& canvas) : canvas_(canvas) {}

    void clearBackBuffer() override;
    void drawCreature(float x, float y, float stepX, float stepY) override;
    void presentBackBuffer() override {}

  private:
    PixelCanvas& canvas_;
};

}  // namespace saver
