#pragma once

#include <cstdint>
#include <list>

#include "flock/creature.h"

namespace saver {

// All creatures of the process, in stepping and drawing order. A list, so that a creature's
// storage never moves while it is in the flock; it changes only in resizeFlock.
using Flock = std::list<Creature>;
extern Flock flock;

// A creature at a random place in the world, at rest and pointing left; takes two draws.
Creature makeRandomCreature();

// Appends creatures made in turn, or drops them from the end, until the flock has `count`.
// Returns false when memory ran out while appending; the flock then keeps what it had made.
bool resizeFlock(std::uint32_t count);

}  // namespace saver
