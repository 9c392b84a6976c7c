#pragma once

#include <cstdint>

namespace saver {

struct World {
    float worldWidth;        // right edge: 1, or less for a portrait window
    float worldHeight;       // bottom edge: 1, or less for a landscape window
    float pixelsPerUnit;     // device pixels per world unit
    std::uint32_t lastTick;  // tick count when the previous frame began
};

extern World world;

// The extents and the pixel scale of a world made for a window of the given size: the longer
// side measures 1 and the world fills the window exactly.
struct WorldShape {
    float worldWidth;
    float worldHeight;
    float pixelsPerUnit;
};
WorldShape shapeForWindow(std::int32_t width, std::int32_t height);

// Sets the world up for a window of the given size at its creation and brings the flock to
// the configured size. A negative count in the parameters is taken as an empty flock.
void initWorld(std::int32_t width, std::int32_t height);

// Gives the world the shape of a window's new size, as a front end whose windows change size
// wants it, and moves every creature to the same share of each extent, so that the flock fills
// the new shape at once. A size without a pixel on a side leaves the world as it was.
void reshapeWorld(std::int32_t width, std::int32_t height);

}  // namespace saver
