// The order of the others a creature at NaN takes, worked out once for a flock of a size.
#include "neighbours/blind_order.h"

namespace saver {

void BlindOrder::prepare(std::size_t entries, std::size_t wanted) {
    makeRoom(entries, wanted);
    WorkBudget all = WorkBudget::unlimited();
    prepareStep(all);
}

void BlindOrder::makeRoom(std::size_t entries, std::size_t wanted) {
    if (entries == entries_ && given_.size() == wanted) {
        return;
    }
    entries_ = unknown;
    entriesWanted_ = entries;
    placesWanted_ = wanted;
    pushed_ = 0;
    heap_.clear();
    heap_.reserve(entries);
    given_.clear();
    given_.reserve(wanted);
}

bool BlindOrder::prepareStep(WorkBudget& budget) {
    if (entries_ != unknown) {
        return true;
    }
    const std::size_t pushEnd = pushed_ + budget.take(entriesWanted_ - pushed_);
    for (; pushed_ < pushEnd; ++pushed_) {
        heap_.push(static_cast<std::uint32_t>(pushed_));
    }
    if (pushed_ < entriesWanted_) {
        return false;
    }
    const std::size_t pops = budget.take(placesWanted_ - given_.size());
    for (std::size_t popped = 0; popped < pops; ++popped) {
        given_.push_back(heap_.top());
        heap_.pop();
    }
    if (given_.size() < placesWanted_) {
        return false;
    }
    entries_ = entriesWanted_;
    // The queue is needed again only for a flock of another size.
    heap_ = {};
    return true;
}

}  // namespace saver
