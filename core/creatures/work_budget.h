#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace saver {

// The work a task done in steps may still do in one call, in units of about a creature's share
// of one pass over the flock, or of 16 bytes of memory laid out; each stage of the task takes
// from it what it does.
class WorkBudget {
  public:
    explicit WorkBudget(std::size_t units) : left_(units) {}
    // A budget that lets every task run to its end.
    static WorkBudget unlimited() { return WorkBudget(SIZE_MAX); }

    // Takes up to `wanted` units and returns how many it took.
    std::size_t take(std::size_t wanted) {
        const std::size_t taken = wanted < left_ ? wanted : left_;
        left_ -= taken;
        used_ += taken;
        return taken;
    }
    std::size_t used() const { return used_; }

  private:
    std::size_t left_;
    std::size_t used_ = 0;
};

// Makes room for `count` elements in `values` without touching the memory, so that the pages
// of a large array are first touched where it is filled, a batch at a time. What `values` held
// is dropped when it needs more room, rather than copied.
template <class Value>
void reserveUntouched(std::vector<Value>& values, std::size_t count) {
    if (values.capacity() < count) {
        values.clear();
        values.reserve(count);
    }
}

// Memory laid out for the first time costs more than the pass that fills it: the system first
// maps each page, at some microseconds a page. So the memory a set-up lays out is counted by
// its bytes, a unit for every 16, which is about what a creature's share of a pass touches.
inline constexpr std::size_t bytesPerUnit = 16;

// Grows `values` toward `count` elements of `value`, or shrinks it to `count`, as far as
// `budget` allows; returns whether it holds `count`.
template <class Value>
bool growToward(std::vector<Value>& values, std::size_t count, const Value& value,
                WorkBudget& budget) {
    constexpr std::size_t perUnit = sizeof(Value) < bytesPerUnit ? bytesPerUnit / sizeof(Value) : 1;
    const std::size_t missing = count > values.size() ? count - values.size() : 0;
    const std::size_t units = budget.take((missing + perUnit - 1) / perUnit);
    const std::size_t grown = values.size() + units * perUnit;
    values.resize(grown < count ? grown : count, value);
    return values.size() >= count;
}

}  // namespace saver
