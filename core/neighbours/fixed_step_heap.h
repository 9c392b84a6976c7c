#pragma once

#include <cstddef>
#include <vector>

namespace saver {

// A binary heap in a growable array whose top is its least entry by `Less`, entry i having the
// children 2i + 1 and 2i + 2. Push and pop follow fixed steps, so the order in which entries that
// compare equal come out is the same on every platform: a pushed entry rises while it is less
// than its parent, and a pop's hole walks down to a leaf, taking the lesser child (the right one
// where neither is less), before the former last entry rises from there.
template <class Entry, class Less>
class FixedStepHeap {
  public:
    void push(const Entry& entry) {
        entries_.push_back(entry);
        siftUp(entries_.size() - 1, entry);
    }
    const Entry& top() const { return entries_.front(); }
    void pop();
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Empties the heap and keeps its storage.
    void clear() { entries_.clear(); }
    // Makes room for `count` entries at once, so that pushing up to that many allocates nothing.
    void reserve(std::size_t count) { entries_.reserve(count); }

  private:
    static std::size_t parentOf(std::size_t place) { return (place - 1) / 2; }
    void siftUp(std::size_t hole, const Entry& entry) {
        while (hole > 0 && Less{}(entry, entries_[parentOf(hole)])) {
            entries_[hole] = entries_[parentOf(hole)];
            hole = parentOf(hole);
        }
        entries_[hole] = entry;
    }

    std::vector<Entry> entries_;
};

template <class Entry, class Less>
void FixedStepHeap<Entry, Less>::pop() {
    const std::size_t remaining = entries_.size() - 1;
    const Entry moved = entries_[remaining];
    std::size_t hole = 0;
    while (2 * hole + 2 < remaining) {
        std::size_t child = 2 * hole + 2;
        if (Less{}(entries_[2 * hole + 1], entries_[2 * hole + 2])) {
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
