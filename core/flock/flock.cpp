/*
 * Keeps the process's list of creatures and changes its length only at the back, so those that
 * stay keep their order and state.
 */
#include "flock/flock.h"

#include <new>

#include "flock/random.h"
#include "flock/world.h"

namespace saver {

Flock flock;

Creature makeRandomCreature() {
    Creature creature{};
    // Two separate statements fix the order of the draws, x before y, so a given random sequence
    // yields the same places.
    const int xDraw = rand();
    const int yDraw = rand();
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

}  // namespace saver
