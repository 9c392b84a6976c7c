#include "neighbours/neighbour_queue.h"

#include "neighbours/heap_places.h"

namespace saver {

void NeighbourQueue::siftUp(std::size_t hole, const NeighbourEntry& entry) {
    while (hole > 0 && entry.distance < entries_[parentOf(hole)].distance) {
        entries_[hole] = entries_[parentOf(hole)];
        hole = parentOf(hole);
    }
    entries_[hole] = entry;
}

void NeighbourQueue::push(const NeighbourEntry& entry) {
    entries_.push_back(entry);
    siftUp(entries_.size() - 1, entry);
}

void NeighbourQueue::pop() {
    const std::size_t last = entries_.size() - 1;
    const NeighbourEntry moved = entries_[last];
    const std::size_t remaining = last;
    std::size_t hole = 0;
    // The hole walks down to a leaf, always taking the nearer child (the right one on a tie),
    // and the former last entry then rises from there.
    while (2 * hole + 2 < remaining) {
        std::size_t child = 2 * hole + 2;
        if (entries_[2 * hole + 1].distance < entries_[2 * hole + 2].distance) {
            child = 2 * hole + 1;
        }
        entries_[hole] = entries_[child];
        hole = child;
    }
    if (2 * hole + 2 == remaining) {
        entries_[hole] = entries_[2 * hole + 1];
        hole = 2 * hole + 1;
    }
    siftUp(hole, moved);
    entries_.pop_back();
}

}  // namespace saver
