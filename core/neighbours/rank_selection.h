#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "creatures/work_budget.h"

namespace saver {

// The values at two ranks of a list of finite floats, the lower rank first: what std::nth_element
// places at each, found a batch of values at a time. A radix selection over the bits of the
// values put in their order: a pass over the list for each digit, each counting, for each rank,
// the values whose higher digits are those its value has been found to have. Two values that
// compare equal with other bits (0 and -0) may come out either way, as from nth_element.
class RankSelection {
  public:
    // Begins the selection of the values at `lowerRank` and `upperRank` of a list longer than
    // either.
    void start(std::size_t lowerRank, std::size_t upperRank);
    // Goes on through `values`, which stays as it is meanwhile; returns true once both are found.
    bool step(const std::vector<float>& values, WorkBudget& budget);

    float lowerValue() const;
    float upperValue() const;

  private:
    static constexpr int digitBits = 8;
    static constexpr int digits = 32 / digitBits;
    static constexpr std::size_t digitValues = std::size_t(1) << digitBits;

    void finishDigit();

    struct Sought {
        std::size_t rank;      // among the values whose higher digits are `prefix`
        std::uint32_t prefix;  // the digits found so far, in place
        std::array<std::uint32_t, digitValues> counts;
    };
    std::array<Sought, 2> sought_{};
    int digit_ = 0;            // the digit the pass counts, the highest first
    std::size_t counted_ = 0;  // the values the pass has counted
};

}  // namespace saver
