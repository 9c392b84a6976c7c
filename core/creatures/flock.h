#pragma once

#include <list>

#include "creatures/creature.h"

namespace saver {

// All creatures of the process, in stepping and drawing order. A list, so that a creature's
// storage never moves while it is in the flock; it changes only in resizeFlock.
using Flock = std::list<Creature>;
extern Flock flock;

}  // namespace saver
