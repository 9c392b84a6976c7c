// The values at two ranks of a list, found in passes a batch at a time, for laying the grid's
// cells from the middle half of a flock scattered far and wide.
#include "neighbours/rank_selection.h"

#include "creatures/bit_copy.h"

namespace saver {

namespace {

constexpr std::uint32_t signBit = 0x80000000u;

// The bits of a finite float as an unsigned number in the floats' own order: a negative one's
// bits turned over, so that the larger magnitude comes first, a positive one's above them all.
std::uint32_t orderedKey(float value) {
    const std::uint32_t bits = bitCopy<std::uint32_t>(value);
    return (bits & signBit) != 0 ? ~bits : bits | signBit;
}

float valueOfKey(std::uint32_t key) {
    return bitCopy<float>((key & signBit) != 0 ? key & ~signBit : ~key);
}

}  // namespace

void RankSelection::start(std::size_t lowerRank, std::size_t upperRank) {
    sought_[0].rank = lowerRank;
    sought_[1].rank = upperRank;
    for (Sought& s : sought_) {
        s.prefix = 0;
        s.counts.fill(0);
    }
    digit_ = 0;
    counted_ = 0;
}

bool RankSelection::step(const std::vector<float>& values, WorkBudget& budget) {
    while (digit_ < digits) {
        const int shift = 32 - digitBits * (digit_ + 1);
        const std::uint32_t higher = digit_ == 0 ? 0u : ~std::uint32_t(0) << (shift + digitBits);
        const std::size_t end = counted_ + budget.take(values.size() - counted_);
        for (; counted_ < end; ++counted_) {
            const std::uint32_t key = orderedKey(values[counted_]);
            for (Sought& s : sought_) {
                if ((key & higher) == s.prefix) {
                    ++s.counts[(key >> shift) & (digitValues - 1)];
                }
            }
        }
        if (counted_ < values.size()) {
            return false;
        }
        finishDigit();
    }
    return true;
}

// Each rank's digit is the one whose values reach past the rank, counted from the least.
void RankSelection::finishDigit() {
    const int shift = 32 - digitBits * (digit_ + 1);
    for (Sought& s : sought_) {
        std::uint32_t digit = 0;
        while (s.rank >= s.counts[digit]) {
            s.rank -= s.counts[digit++];
        }
        s.prefix |= digit << shift;
        s.counts.fill(0);
    }
    ++digit_;
    counted_ = 0;
}

float RankSelection::lowerValue() const {
    return valueOfKey(sought_[0].prefix);
}

float RankSelection::upperValue() const {
    return valueOfKey(sought_[1].prefix);
}

}  // namespace saver
