#pragma once

#include <cstddef>
#include <vector>

#include "creatures/creature.h"

namespace saver {

struct NeighbourEntry {
    const Creature* creature;  // another creature of the flock, not owned
    float distance;            // to the perceiving creature, rounded to single precision
};

// A heap in a growable array whose top is the nearest entry. Push and pop follow fixed steps, so
// the order in which equally distant entries come out is the same on every platform.
class NeighbourQueue {
  public:
    void push(const NeighbourEntry& entry);
    const NeighbourEntry& top() const { return entries_.front(); }
    void pop();
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Empties the queue and keeps its storage for the next creature.
    void clear() { entries_.clear(); }
    // Makes room for `count` entries at once, so that pushing up to that many allocates nothing.
    void reserve(std::size_t count) { entries_.reserve(count); }

  private:
    void siftUp(std::size_t hole, const NeighbourEntry& entry);

    std::vector<NeighbourEntry> entries_;
};

}  // namespace saver
