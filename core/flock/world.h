#pragma once

#include <cstddef>
#include <cstdint>

#include "creatures/creature.h"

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

// initWorld in two parts, for a front end that keeps answering while a large flock is made:
// everything but the flock's size, then the flock brought at most `mostChanged` creatures
// nearer the configured size at each call. A build left off keeps the creatures made so far,
// and the next one goes on from there. Returns true once the flock has that size, or once
// memory ran out while it grew: an eighth of the flock is then given back at once, to leave
// room for what the front end does until the flock is fitted (fitFlockToMemoryStep).
void setUpWorld(std::int32_t width, std::int32_t height);
bool bringFlockToward(std::size_t mostChanged);

// A few milliseconds of making creatures on an ordinary machine.
inline constexpr std::size_t creaturesMadePerBatch = std::size_t(1) << 16;

// Gives the world the shape of a window's new size, as initWorld would make it, and moves every
// creature to the same place relative to the world's extents, so that the flock spreads over
// the new shape. A size of no area leaves the world and the flock as they were.
void resizeWorld(std::int32_t width, std::int32_t height);

// A creature at a random place in the world, at rest and pointing left; takes two draws.
Creature makeRandomCreature();

// Appends creatures made in turn, or drops them from the end, until the flock has `count`.
// Returns false when memory ran out while appending; the flock then keeps what it had made.
bool resizeFlock(std::uint32_t count);

}  // namespace saver
