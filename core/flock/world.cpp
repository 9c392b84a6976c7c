// The world a flock lives in: its shape for a window, and the creatures made at random in it.
#include "flock/world.h"

#include <cmath>
#include <cstdint>
#include <new>

#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "flock/random.h"
#include "flock/tick_counter.h"

namespace saver {

World world{};

WorldShape shapeForWindow(std::int32_t width, std::int32_t height) {
    WorldShape shape{1.0f, static_cast<float>(double(height) / double(width)),
                     static_cast<float>(width)};
    if (std::isnan(shape.worldHeight)) {
        // A window of no size at all has no shape; a square world keeps every creature made
        // for it a number, and creatures outlive the run.
        shape.worldHeight = 1.0f;
    }
    if (shape.worldHeight > 1.0f) {
        shape.worldWidth = static_cast<float>(1.0 / double(shape.worldHeight));
        shape.worldHeight = 1.0f;
        shape.pixelsPerUnit = static_cast<float>(height);
    }
    return shape;
}

void setUpWorld(std::int32_t width, std::int32_t height) {
    seedRandom(tickCount());
    world.lastTick = tickCount();
    const WorldShape shape = shapeForWindow(width, height);
    world.worldWidth = shape.worldWidth;
    world.worldHeight = shape.worldHeight;
    world.pixelsPerUnit = shape.pixelsPerUnit;
    makeRandomCreature();  // discarded: its two draws shift the sequence the flock gets
}

bool bringFlockToward(std::size_t mostChanged) {
    const std::int32_t totalNumber = currentParameters.totalNumber;
    const std::size_t wanted = totalNumber > 0 ? std::size_t(totalNumber) : 0;
    const std::size_t size = flock.size();
    std::size_t next = wanted;
    if (wanted > size && wanted - size > mostChanged) {
        next = size + mostChanged;
    } else if (wanted < size && size - wanted > mostChanged) {
        next = size - mostChanged;
    }
    if (!resizeFlock(static_cast<std::uint32_t>(next))) {
        // Memory is full: an eighth goes back at once, so that the front end has room to go on
        // answering until the flock is fitted to memory.
        resizeFlock(static_cast<std::uint32_t>(flock.size() - flock.size() / 8));
        return true;
    }
    return next == wanted;
}

void initWorld(std::int32_t width, std::int32_t height) {
    setUpWorld(width, height);
    bringFlockToward(SIZE_MAX);
}

Creature makeRandomCreature() {
    Creature creature{};
    const int xDraw = randomDraw();
    const int yDraw = randomDraw();
    creature.x = static_cast<float>(double(xDraw) * double(world.worldWidth) * double(randomScale));
    creature.y =
        static_cast<float>(double(yDraw) * double(world.worldHeight) * double(randomScale));
    creature.speed = 0.0f;
    creature.heading = pi;
    creature.turnRate = 0.0f;
    return creature;
}

bool resizeFlock(std::uint32_t count) {
    while (flock.size() > count) {
        flock.pop_back();
    }
    try {
        while (flock.size() < count) {
            flock.push_back(makeRandomCreature());
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void resizeWorld(std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    const WorldShape shape = shapeForWindow(width, height);
    const double acrossScale = double(shape.worldWidth) / double(world.worldWidth);
    const double downScale = double(shape.worldHeight) / double(world.worldHeight);
    for (Creature& creature : flock) {
        creature.x = static_cast<float>(double(creature.x) * acrossScale);
        creature.y = static_cast<float>(double(creature.y) * downScale);
    }
    world.worldWidth = shape.worldWidth;
    world.worldHeight = shape.worldHeight;
    world.pixelsPerUnit = shape.pixelsPerUnit;
}

}  // namespace saver
