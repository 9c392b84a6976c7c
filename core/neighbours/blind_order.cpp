#include "neighbours/blind_order.h"

#include <numeric>

namespace saver {

void BlindOrder::prepare(std::size_t entries, std::size_t wanted) {
    if (entries == entries_ && given_.size() == wanted) {
        return;
    }
    std::vector<std::uint32_t> heap(entries);
    std::iota(heap.begin(), heap.end(), 0u);
    given_.clear();
    for (std::size_t size = entries; given_.size() < wanted; --size) {
        given_.push_back(heap[0]);
        // The pop, with every comparison false.
        const std::uint32_t moved = heap[size - 1];
        const std::size_t remaining = size - 1;
        std::size_t hole = 0;
        while (2 * hole + 2 < remaining) {
            heap[hole] = heap[2 * hole + 2];
            hole = 2 * hole + 2;
        }
        if (2 * hole + 2 == remaining) {
            heap[hole] = heap[2 * hole + 1];
            hole = 2 * hole + 1;
        }
        heap[hole] = moved;
    }
    entries_ = entries;
}

}  // namespace saver
