#include "pixel_canvas.h"

#include <algorithm>
#include <cstddef>

#include "render/pixel_mapping.h"

namespace saver {

namespace {

// The widest disc box drawn. A creature's box is 0.004 world units wide, a few dozen pixels on
// the largest canvas, and the test of a pixel below stays within 64 bits up to this side.
constexpr std::int64_t largestDiscSide = 1 << 15;

void setPixel(PixelCanvas& canvas, std::int64_t x, std::int64_t y, std::uint32_t colour) {
    if (x >= 0 && y >= 0 && x < canvas.width && y < canvas.height) {
        canvas.pixels[std::size_t(y * canvas.width + x)] = colour;
    }
}

std::int64_t floorDivide(std::int64_t dividend, std::int64_t divisor) {
    const std::int64_t quotient = dividend / divisor;
    return dividend % divisor != 0 && (dividend < 0) != (divisor < 0) ? quotient - 1 : quotient;
}

// Where a line that moves `span` along its minor axis over `steps` steps of its major axis
// stands on the minor axis after `step` of them: the nearest pixel, a half rounded upward.
std::int64_t minorAt(std::int64_t start, std::int64_t span, std::int64_t step, std::int64_t steps) {
    return start + floorDivide(2 * step * span + steps, 2 * steps);
}

// The steps from 0 to `steps` - 1 at which `start` + step * `direction` lies within 0 to
// `limit` - 1, so that a line far outside the picture costs no more than one across it.
struct StepRange {
    std::int64_t first;
    std::int64_t last;  // before `first` when no step is within
};

StepRange stepsWithin(std::int64_t start, std::int64_t direction, std::int64_t steps,
                      std::int64_t limit) {
    if (direction > 0) {
        return {std::max<std::int64_t>(0, -start), std::min(steps - 1, limit - 1 - start)};
    }
    return {std::max<std::int64_t>(0, start - (limit - 1)), std::min(steps - 1, start)};
}

struct DiscBox {
    std::int64_t left, top, width, height;

    // The pixel's centre within the ellipse that touches the box's outer edges, in units of
    // half a pixel, so that the test is exact.
    bool holds(std::int64_t x, std::int64_t y) const {
        if (x < left || y < top || x >= left + width || y >= top + height) {
            return false;
        }
        const std::int64_t across = 2 * (x - left) + 1 - width;
        const std::int64_t down = 2 * (y - top) + 1 - height;
        return across * across * height * height + down * down * width * width <=
               width * width * height * height;
    }

    bool isOutline(std::int64_t x, std::int64_t y) const {
        return !holds(x - 1, y) || !holds(x + 1, y) || !holds(x, y - 1) || !holds(x, y + 1);
    }
};

}  // namespace

void resizePixelCanvas(PixelCanvas& canvas, std::int32_t width, std::int32_t height) {
    const bool hasArea = width > 0 && height > 0;
    canvas.width = hasArea ? width : 0;
    canvas.height = hasArea ? height : 0;
    canvas.pixels.assign(std::size_t(canvas.width) * std::size_t(canvas.height), canvasBlack);
}

void drawTail(PixelCanvas& canvas, std::int32_t startX, std::int32_t startY, std::int32_t endX,
              std::int32_t endY) {
    const std::int64_t dx = std::int64_t(endX) - startX;
    const std::int64_t dy = std::int64_t(endY) - startY;
    const bool alongX = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t majorSpan = alongX ? dx : dy;
    const std::int64_t minorSpan = alongX ? dy : dx;
    const std::int64_t majorStart = alongX ? startX : startY;
    const std::int64_t minorStart = alongX ? startY : startX;
    const std::int64_t steps = majorSpan < 0 ? -majorSpan : majorSpan;
    if (steps == 0) {
        return;
    }
    const std::int64_t direction = majorSpan < 0 ? -1 : 1;
    const StepRange within =
        stepsWithin(majorStart, direction, steps, alongX ? canvas.width : canvas.height);
    for (std::int64_t step = within.first; step <= within.last; ++step) {
        const std::int64_t major = majorStart + step * direction;
        const std::int64_t minor = minorAt(minorStart, minorSpan, step, steps);
        setPixel(canvas, alongX ? major : minor, alongX ? minor : major, canvasWhite);
    }
}

void drawDisc(PixelCanvas& canvas, std::int32_t left, std::int32_t top, std::int32_t right,
              std::int32_t bottom) {
    const DiscBox box{left, top, std::int64_t(right) - left, std::int64_t(bottom) - top};
    if (box.width <= 0 || box.height <= 0 || box.width > largestDiscSide ||
        box.height > largestDiscSide) {
        return;
    }
    const std::int64_t firstX = std::max<std::int64_t>(box.left, 0);
    const std::int64_t lastX = std::min<std::int64_t>(right, canvas.width) - 1;
    const std::int64_t firstY = std::max<std::int64_t>(box.top, 0);
    const std::int64_t lastY = std::min<std::int64_t>(bottom, canvas.height) - 1;
    for (std::int64_t y = firstY; y <= lastY; ++y) {
        for (std::int64_t x = firstX; x <= lastX; ++x) {
            if (box.holds(x, y)) {
                setPixel(canvas, x, y, box.isOutline(x, y) ? canvasWhite : canvasGrey);
            }
        }
    }
}

void CanvasFrame::clearBackBuffer() {
    std::fill(canvas_.pixels.begin(), canvas_.pixels.end(), canvasBlack);
}

void CanvasFrame::drawCreature(float x, float y, float stepX, float stepY) {
    const CreaturePixels at = creaturePixels(x, y, stepX, stepY);
    drawTail(canvas_, at.tailStartX, at.tailStartY, at.tailEndX, at.tailEndY);
    drawDisc(canvas_, at.bodyLeft, at.bodyTop, at.bodyRight, at.bodyBottom);
}

}  // namespace saver
