#include "neighbours/neighbour_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace saver {
namespace {

// Pushes one entry per letter, in order, each standing for a creature of its own, and pops them
// all; gives the letters in the order they came out.
std::string popOrder(const std::vector<float>& distances) {
    std::vector<Creature> creatures(distances.size());
    NeighbourQueue queue;
    for (std::size_t i = 0; i < distances.size(); ++i) {
        queue.push(NeighbourEntry{&creatures[i], distances[i]});
    }
    std::string order;
    while (!queue.empty()) {
        order += static_cast<char>('A' + (queue.top().creature - creatures.data()));
        queue.pop();
    }
    return order;
}

TEST(NeighbourQueue, PopsNearestFirstAndEqualDistancesInTheFixedOrder) {
    // Each expected order is worked out by hand from the push and pop steps: the hole of a pop
    // takes the right child on equal children, and no entry passes a parent of equal distance.
    struct Case {
        const char* label;
        std::vector<float> distances;
        const char* expected;
    };
    const Case cases[] = {
        {"distinct distances come out sorted", {5, 3, 4, 1, 2}, "DEBCA"},
        {"one entry", {7}, "A"},
        {"two equal", {1, 1}, "AB"},
        {"three equal keep push order", {1, 1, 1}, "ABC"},
        {"four equal: the right child rises first", {1, 1, 1, 1}, "ACBD"},
        {"five equal", {1, 1, 1, 1, 1}, "ACEBD"},
        {"six equal", {1, 1, 1, 1, 1, 1}, "ACFEBD"},
        {"ties among nearer and farther", {2, 1, 1, 2, 1}, "BCEDA"},
        {"a later equal entry does not pass an earlier one", {1, 0, 0}, "BCA"},
        {"zeros of stacked creatures", {0, 0, 0, 0, 0, 0, 0}, "ACFGEBD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(popOrder(c.distances), c.expected) << c.label;
    }
}

TEST(NeighbourQueue, ClearKeepsNothingButTheStorage) {
    std::vector<Creature> creatures(3);
    NeighbourQueue queue;
    queue.push(NeighbourEntry{&creatures[0], 1.0f});
    queue.push(NeighbourEntry{&creatures[1], 0.5f});
    queue.clear();
    EXPECT_TRUE(queue.empty());
    queue.push(NeighbourEntry{&creatures[2], 2.0f});
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.top().creature, &creatures[2]);
    EXPECT_EQ(queue.top().distance, 2.0f);
}

}  // namespace
}  // namespace saver
