// The values at two ranks found in passes a batch at a time, against std::nth_element.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <vector>

#include "neighbours/rank_selection.h"

namespace saver {
namespace {

// The value nth_element places at `rank`, from a copy.
float placedAt(std::vector<float> values, std::size_t rank) {
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(rank), values.end());
    return values[rank];
}

// As 1009 is prime and 7919 is no multiple of it, the first 1009 values are all different and out
// of order: -150, then about 166.7, then about 110.1. The thousand taken below thus hold no ties.
std::vector<float> spread(std::size_t count) {
    std::vector<float> values;
    for (std::size_t i = 0; i < count; ++i) {
        values.push_back(float((i * 7919) % 1009) * 0.37f - 150.0f);
    }
    return values;
}

TEST(RankSelection, FindsTheValuesNthElementPlacesWhateverTheBatch) {
    struct Case {
        const char* label;
        std::vector<float> values;
    };
    const Case cases[] = {
        {"one value", {3.5f}},
        {"two values", {2.0f, -1.0f}},
        {"all equal", std::vector<float>(40, 0.25f)},
        {"negative and positive, with ties", {-3.0f, 5.0f, -3.0f, 0.5f, 5.0f, -7.25f, 0.5f, 9.0f}},
        {"only negative", {-0.5f, -2.0f, -1e-30f, -8.0f, -3.0f}},
        {"the extremes and the smallest", {FLT_MAX, -FLT_MAX, FLT_TRUE_MIN, -FLT_TRUE_MIN, 1.0f}},
        {"equal in the highest digits", {1.0f, std::nextafter(1.0f, 2.0f), 1.0f, 1.5f, 1.25f}},
        {"a thousand spread", spread(1000)},
    };
    for (const Case& c : cases) {
        // Eight values give ranks 2 and 6, which in the case with ties are -3 and 5, each one of
        // an equal pair. A single value gives rank 0 twice, so both ranks may coincide.
        const std::size_t lower = c.values.size() / 4;
        const std::size_t upper = c.values.size() * 3 / 4;
        for (const std::size_t batch : {std::size_t(1), std::size_t(3), std::size_t(1) << 30}) {
            RankSelection selection;
            selection.start(lower, upper);
            int calls = 0;
            for (bool found = false; !found; ++calls) {
                // Each call gets a new budget, so a selection that runs out has to carry its
                // progress over to the next call.
                WorkBudget budget(batch);
                found = selection.step(c.values, budget);
                // Ends the test if the selection never reports that it is done.
                ASSERT_LT(calls, 100000) << c.label;
            }
            EXPECT_EQ(selection.lowerValue(), placedAt(c.values, lower))
                << c.label << ", batch " << batch;
            EXPECT_EQ(selection.upperValue(), placedAt(c.values, upper))
                << c.label << ", batch " << batch;
            if (batch == 1) {
                // The count includes the call that finished.
                EXPECT_GE(calls, int(c.values.size())) << c.label << ": a value a call";
            }
        }
    }
}

// 0 and -0 compare equal: either may come out where one of them lies at the rank.
TEST(RankSelection, TakesZeroAndMinusZeroAsEqual) {
    // Sorted, the four zeros of either sign fill ranks 1 to 4, so ranks 2 and 3 both fall among
    // them.
    const std::vector<float> values = {0.0f, -0.0f, -0.0f, 0.0f, 1.0f, -1.0f};
    RankSelection selection;
    selection.start(2, 3);
    WorkBudget all = WorkBudget::unlimited();
    ASSERT_TRUE(selection.step(values, all));
    EXPECT_EQ(selection.lowerValue(), 0.0f);
    EXPECT_EQ(selection.upperValue(), 0.0f);
}

}  // namespace
}  // namespace saver
