/*
 * Keeps flat copies of the flock's coordinates beside pointers to the creatures, with a running
 * count of non-finite coordinates so that allFinite needs no scan.
 */
#include "flock/position_mirror.h"

#include <cmath>

namespace saver {

namespace {
std::size_t nonFiniteCoordinates(float x, float y) {
    return (std::isfinite(x) ? 0 : 1) + (std::isfinite(y) ? 0 : 1);
}
}  // namespace

void PositionMirror::refill(Flock& flock) {
    xs_.resize(flock.size());
    ys_.resize(flock.size());
    creatures_.resize(flock.size());
    nonFinite_ = 0;
    std::size_t index = 0;
    for (Creature& creature : flock) {
        xs_[index] = creature.x;
        ys_[index] = creature.y;
        creatures_[index] = &creature;
        nonFinite_ += nonFiniteCoordinates(creature.x, creature.y);
        ++index;
    }
}

void PositionMirror::update(std::size_t index) {
    const Creature& creature = *creatures_[index];
    // The old pair leaves the count before being overwritten: a move from (NaN, 1) to (0.5, 1)
    // takes it from 1 to 0.
    nonFinite_ -= nonFiniteCoordinates(xs_[index], ys_[index]);
    xs_[index] = creature.x;
    ys_[index] = creature.y;
    nonFinite_ += nonFiniteCoordinates(creature.x, creature.y);
}

}  // namespace saver
