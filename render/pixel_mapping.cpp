#include "render/pixel_mapping.h"

#include <algorithm>
#include <cmath>

#include "flock/world.h"

namespace saver {

namespace {

// The extents and scale initWorld gives a window of this size: the longer side measures 1.
struct Shape {
    float width;
    float height;
    double pixelsPerUnit;
};

Shape shapeOf(std::int32_t width, std::int32_t height) {
    Shape shape{1.0f, static_cast<float>(double(height) / double(width)), double(width)};
    if (shape.height > 1.0f) {
        shape.width = static_cast<float>(1.0 / double(shape.height));
        shape.height = 1.0f;
        shape.pixelsPerUnit = double(height);
    }
    return shape;
}

}  // namespace

std::int32_t toPixels(double value) {
    const double pixels = value * double(world.pixelsPerUnit);
    if (std::isnan(pixels)) {
        return -pixelLimit;
    }
    return static_cast<std::int32_t>(std::clamp(pixels, -double(pixelLimit), double(pixelLimit)));
}

float scaleForClientSize(std::int32_t width, std::int32_t height) {
    // Comparing shapes in world units rather than dividing pixels by extents keeps the creation
    // size exact: both ratios are then x / x, exactly 1, however the extents were rounded. fmin
    // passes over the NaN that an empty area, or a world made for one, gives.
    const Shape client = shapeOf(width, height);
    const double fit = std::fmin(double(client.width) / double(world.worldWidth),
                                 double(client.height) / double(world.worldHeight));
    return static_cast<float>(client.pixelsPerUnit * fit);
}

}  // namespace saver
