#pragma once

#include <cstdint>

namespace saver {

// The widest device coordinate handed to GDI: its fixed-point device space holds 27 bits and a
// sign, and every pixel of a buffer (at most 65535 wide) lies far inside.
inline constexpr std::int32_t pixelLimit = (1 << 27) - 1;

// A world coordinate (a sum formed in double from the single-precision fields) as a device
// coordinate: times pixelsPerUnit, truncated toward zero. A product beyond the limit saturates
// at it, and NaN, which has no place, goes to the negative limit, off every buffer.
std::int32_t toPixels(double value);

// Where drawCreature draws a creature, in device coordinates: the tail from two steps behind
// the creature to the creature, and the box of its disc, 0.002 world units each way, which
// Ellipse fills without its right and bottom edge.
struct CreaturePixels {
    std::int32_t tailStartX, tailStartY, tailEndX, tailEndY;
    std::int32_t bodyLeft, bodyTop, bodyRight, bodyBottom;
};
CreaturePixels creaturePixels(float x, float y, float stepX, float stepY);

// The pixel scale for a client area of the given size: the world's extents, as the window's
// creation left them, map into the area whole. At the creation size it is exactly the scale
// that initWorld set, so the world fills the area as it did then.
float scaleForClientSize(std::int32_t width, std::int32_t height);

}  // namespace saver
