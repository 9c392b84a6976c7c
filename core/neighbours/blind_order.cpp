// The order of the others a creature at NaN takes, worked out once for a flock of a size.
#include "neighbours/blind_order.h"

#include "neighbours/fixed_step_heap.h"

namespace saver {

namespace {

// Every distance from a creature at NaN is NaN, which is less than nothing.
struct NoneLess {
    bool operator()(std::uint32_t, std::uint32_t) const { return false; }
};

}  // namespace

void BlindOrder::prepare(std::size_t entries, std::size_t wanted) {
    if (entries == entries_ && given_.size() == wanted) {
        return;
    }
    FixedStepHeap<std::uint32_t, NoneLess> heap;
    heap.reserve(entries);
    for (std::uint32_t place = 0; place < entries; ++place) {
        heap.push(place);
    }
    given_.clear();
    while (given_.size() < wanted) {
        given_.push_back(heap.top());
        heap.pop();
    }
    entries_ = entries;
}

}  // namespace saver
