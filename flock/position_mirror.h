#pragma once

#include <cstddef>
#include <vector>

#include "flock/creature.h"
#include "flock/flock.h"

namespace saver {

// The flock's positions in flock order in two contiguous arrays, so that perception walks
// memory in a line instead of list nodes. It must equal the creature records at every read:
// it is refilled at the start of a frame and updated as soon as a creature has moved.
class PositionMirror {
  public:
    // Copies every position and creature address; storage grows only when the flock does.
    void refill(Flock& flock);
    // Copies the position of creature `index` again after it moved.
    void update(std::size_t index);

    std::size_t size() const { return creatures_.size(); }
    const float* xs() const { return xs_.data(); }
    const float* ys() const { return ys_.data(); }
    Creature& creature(std::size_t index) const { return *creatures_[index]; }
    // Whether every coordinate is a finite number, so no distance is NaN.
    bool allFinite() const { return nonFinite_ == 0; }

  private:
    std::vector<float> xs_;
    std::vector<float> ys_;
    std::vector<Creature*> creatures_;
    std::size_t nonFinite_ = 0;
};

}  // namespace saver
