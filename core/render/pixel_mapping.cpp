// Where a creature and its tail fall in device pixels, and how far a drawing may reach.
#include "render/pixel_mapping.h"

#include <algorithm>
#include <cmath>

#include "flock/world.h"

namespace saver {

std::int32_t toPixels(double value) {
    const double pixels = value * double(world.pixelsPerUnit);
    if (std::isnan(pixels)) {
        return -pixelLimit;
    }
    return static_cast<std::int32_t>(std::clamp(pixels, -double(pixelLimit), double(pixelLimit)));
}

CreaturePixels creaturePixels(float x, float y, float stepX, float stepY) {
    constexpr double bodyHalfSide = 0.002;
    return {toPixels(double(x) - 2.0 * double(stepX)),
            toPixels(double(y) - 2.0 * double(stepY)),
            toPixels(x),
            toPixels(y),
            toPixels(double(x) - bodyHalfSide),
            toPixels(double(y) - bodyHalfSide),
            toPixels(double(x) + bodyHalfSide),
            toPixels(double(y) + bodyHalfSide)};
}

float scaleForClientSize(std::int32_t width, std::int32_t height) {
    // Comparing shapes in world units rather than dividing pixels by extents keeps the creation
    // size exact: both ratios are then x / x, exactly 1, however the extents were rounded. fmin
    // passes over the NaN of an extent of 0, which a window of no width or height gives.
    const WorldShape client = shapeForWindow(width, height);
    const double fit = std::fmin(double(client.worldWidth) / double(world.worldWidth),
                                 double(client.worldHeight) / double(world.worldHeight));
    return static_cast<float>(double(client.pixelsPerUnit) * fit);
}

}  // namespace saver
