// The order in which the search gives out a creature's nearest others, against the plain steps'
// own queue filled with the whole flock: on small flocks on a coarse lattice, where distances tie
// often, some with a creature at NaN, and where a look meets squares too close to tell apart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "creatures/bit_copy.h"
#include "creatures/centroid_sum.h"
#include "creatures/flock.h"
#include "neighbours/blind_order.h"
#include "neighbours/grid_laying.h"
#include "neighbours/nearest_others.h"
#include "neighbours/spatial_grid.h"
#include "support/reference_frame.h"

namespace saver {
namespace {

using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;

// A flock of `size` on a 4 x 4 lattice of places a tenth apart, with the creature at `atNaN` (if
// any) at NaN. Tenths are not exact in binary, so that sums of tied others differ in some orders.
void placeOnLattice(std::minstd_rand& placer, std::size_t size, std::size_t atNaN) {
    flock.clear();
    for (std::size_t i = 0; i < size; ++i) {
        const auto x = float(placer() % 4) * 0.1f;
        const auto y = float(placer() % 4) * 0.1f;
        flock.push_back(Creature{i == atNaN ? NAN : x, y, 0.0f, 0.0f, 0.0f});
    }
}

// The bits of a creature's coordinates, which tell one spot from another.
using Spot = std::pair<std::uint32_t, std::uint32_t>;
Spot spotOf(const Creature& creature) {
    return {bitCopy<std::uint32_t>(creature.x), bitCopy<std::uint32_t>(creature.y)};
}

// The bits of the sum a creature steers by, of `others` in their order.
Spot sumOf(const std::vector<const Creature*>& others) {
    CentroidSum sum;
    for (const Creature* other : others) {
        sum.add(*other);
    }
    return {bitCopy<std::uint32_t>(sum.sumX), bitCopy<std::uint32_t>(sum.sumY)};
}

enum class SearchOutcome { LeftToTheQueue, InTheQueuesOrder, InAnotherOrder };

// Whether the search found for creature `self` the first `wanted` of the plain steps' queue, on
// the same spots and summing to the same bits, in the queue's order or another; or left the
// order to the queue.
SearchOutcome searchAgainstTheQueue(const SpatialGrid& grid, std::size_t self, std::size_t wanted,
                                    const std::string& label) {
    NearestOthers nearest;
    nearest.reserve(grid.size(), wanted);
    if (!nearest.find(grid, self, wanted)) {
        return SearchOutcome::LeftToTheQueue;
    }
    std::vector<const Creature*> found;
    for (std::size_t rank = 0; rank < wanted; ++rank) {
        found.push_back(&grid.creature(nearest.index(rank)));
    }
    const std::vector<const Creature*> given =
        fixture::referenceQueueOrder(grid.creature(self), wanted);
    const auto spots = [](const std::vector<const Creature*>& others) {
        std::vector<Spot> spots;
        for (const Creature* other : others) {
            spots.push_back(spotOf(*other));
        }
        return spots;
    };
    EXPECT_THAT(spots(found), UnorderedElementsAreArray(spots(given)))
        << label << ", creature " << self;
    EXPECT_EQ(sumOf(found), sumOf(given)) << label << ", creature " << self;
    return spots(found) == spots(given) ? SearchOutcome::InTheQueuesOrder
                                        : SearchOutcome::InAnotherOrder;
}

// On a lattice many distances tie, some between others on one spot, which a search may order
// itself, some between different spots, which it may order itself where every order sums alike
// and the queue must order elsewhere; a creature at NaN leaves every finite one to the queue and
// takes the heap's own order itself.
TEST(QueueOrder, OfASearchIsThePlainQueuesOrLeftToItOnALattice) {
    std::minstd_rand placer(17);
    std::map<SearchOutcome, int> allFinite;
    std::map<SearchOutcome, int> withNaN;
    for (int flockNumber = 0; flockNumber < 300; ++flockNumber) {
        const std::size_t size = 6 + placer() % 40;
        const bool oneAtNaN = flockNumber % 2 == 1;
        const std::size_t atNaN = oneAtNaN ? placer() % size : size;
        placeOnLattice(placer, size, atNaN);
        SpatialGrid grid;
        rebuildGrid(grid, flock, size / 4, 0.0, 1.0f, 1.0f);
        for (std::size_t self = 0; self < size; ++self) {
            const std::size_t wanted = 1 + placer() % std::min<std::size_t>(8, size - 1);
            const SearchOutcome outcome =
                searchAgainstTheQueue(grid, self, wanted, "flock " + std::to_string(flockNumber));
            if (oneAtNaN && self != atNaN) {
                EXPECT_EQ(outcome, SearchOutcome::LeftToTheQueue)
                    << "flock " << flockNumber << ", creature " << self;
            }
            ++(oneAtNaN ? withNaN : allFinite)[outcome];
        }
    }
    // Every outcome must have been met, or the flocks do not try what they are for.
    EXPECT_GT(allFinite[SearchOutcome::InTheQueuesOrder], 500);
    EXPECT_GT(allFinite[SearchOutcome::InAnotherOrder], 100);
    EXPECT_GT(allFinite[SearchOutcome::LeftToTheQueue], 100);
    EXPECT_GT(withNaN[SearchOutcome::InTheQueuesOrder], 100);
    EXPECT_GT(withNaN[SearchOutcome::LeftToTheQueue], 1000);
}

// A creature at the origin with others close by at 0.3 along x: C at the height whose distance
// rounds to 0.3f, B a float higher, whose distance rounds to the float above; N2 on the axis, as
// far as C once rounded. The squares of C and B agree in all but their last bits, where a look
// orders them by where it met them. Worked out apart from the program, in Python.
constexpr float nearX = 0x1.333334p-2f;
const Creature origin{0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
const Creature n0{0.1f, 0.0f, 0.0f, 0.0f, 0.0f};
const Creature n1{0.0f, 0.15f, 0.0f, 0.0f, 0.0f};
const Creature n2{nearX, 0.0f, 0.0f, 0.0f, 0.0f};
const Creature c{nearX, 0x1.8c97fp-14f, 0.0f, 0.0f, 0.0f};
const Creature b{nearX, 0x1.8c97f2p-14f, 0.0f, 0.0f, 0.0f};
const Creature far{0.0f, 0.4f, 0.0f, 0.0f, 0.0f};

// A creature's new place, once the search has found the nearest.
struct Move {
    std::size_t index;
    float x, y;
};

// Whether a look tells the first creature's `wanted` nearest, after a search found them and
// `moves` were made; what it tells is held to the plain steps' queue. False where the search or
// the look leaves the order to the queue.
bool lookTells(const std::string& arrangement, std::size_t wanted,
               std::initializer_list<Move> moves = {}) {
    SpatialGrid grid;
    rebuildGrid(grid, flock, flock.size() / 4, 0.0, 1.0f, 1.0f);
    NearestOthers nearest;
    nearest.reserve(flock.size(), wanted);
    if (!nearest.find(grid, 0, wanted)) {
        return false;
    }
    for (const Move& move : moves) {
        grid.creature(move.index).x = move.x;
        grid.creature(move.index).y = move.y;
        grid.move(move.index);
    }
    std::int32_t visible = 0;
    if (!nearest.lookAround(grid, 0, 0.0, visible) || !nearest.findAmongMeasured(grid, 0, wanted)) {
        return false;
    }
    std::vector<const Creature*> found;
    for (std::size_t rank = 0; rank < wanted; ++rank) {
        found.push_back(&grid.creature(nearest.index(rank)));
    }
    EXPECT_THAT(found, ElementsAreArray(fixture::referenceQueueOrder(flock.front(), wanted)))
        << arrangement;
    return true;
}

// C is nearer than B, wherever the look meets either first.
TEST(QueueOrder, OfALookIsTheQueuesWhereSquaresTooCloseToKeyApartDiffer) {
    for (const bool bFirst : {false, true}) {
        flock.assign({origin, n0, bFirst ? b : c, bFirst ? c : b, far});
        EXPECT_TRUE(lookTells(bFirst ? "B met first" : "C met first", 3));
    }
}

// Beyond what a network orders: thirty others on B's spot, C and N2 at every place in the flock.
// C ties with N2, and in some orders the queue gives C first: the queue must decide, as a look
// that met C after those on B's spot could leave C out for one of them.
TEST(QueueOrder, OfALookIsLeftToTheQueueWhereTheNearestLeftOutLiesTooCloseToKeyApart) {
    for (std::size_t atC = 1; atC <= 33; ++atC) {
        for (std::size_t atN2 = 1; atN2 <= 34; ++atN2) {
            flock.assign({origin, n0, n1});
            flock.insert(flock.end(), 30, b);
            flock.insert(std::next(flock.begin(), std::ptrdiff_t(atC)), c);
            flock.insert(std::next(flock.begin(), std::ptrdiff_t(atN2)), n2);
            EXPECT_FALSE(
                lookTells("C at " + std::to_string(atC) + ", N2 at " + std::to_string(atN2), 3));
        }
    }
}

// Two others whose squares lie far enough apart to tell, but whose distances round to the same
// float, each met first, and a third farther: the queue gives the first of them in its own
// order, so it decides.
TEST(QueueOrder, OfALookIsLeftToTheQueueWhereOnlyRoundingTiesTwoDistances) {
    struct Tie {
        const char* label;
        Creature p, q, farther;
    };
    const Tie ties[] = {
        {"N2 and C, rounded to 0.3f", n2, c, far},
        {"at 1 and 1.4 times 2^-149, rounded to the least float",
         {0x1p-149f, 0.0f, 0.0f, 0.0f, 0.0f},
         {0x1p-149f, 0x1p-149f, 0.0f, 0.0f, 0.0f},
         {0x1p-147f, 0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const Tie& tie : ties) {
        for (const bool pFirst : {false, true}) {
            flock.assign({origin, pFirst ? tie.p : tie.q, pFirst ? tie.q : tie.p, tie.farther});
            EXPECT_FALSE(
                lookTells(std::string(tie.label) + (pFirst ? ", P first" : ", Q first"), 1));
        }
    }
}

// The same where the two have gone since the search to distances that round to infinity.
TEST(QueueOrder, OfALookIsTheQueuesWhereDistancesRoundToInfinity) {
    for (const bool pFirst : {false, true}) {
        flock.assign({{-3e38f, 0.0f, 0.0f, 0.0f, 0.0f},
                      {-1e38f, 0.0f, 0.0f, 0.0f, 0.0f},
                      {-5e37f, 0.0f, 0.0f, 0.0f, 0.0f}});
        lookTells(pFirst ? "P first" : "Q first", 1,
                  {{pFirst ? 1u : 2u, 3e38f, 0.0f}, {pFirst ? 2u : 1u, 3e38f, 3e38f}});
    }
}

// For a creature at NaN, the heap's own order, which no distance changes.
TEST(QueueOrder, ForACreatureAtNaNIsTheHeapsOwn) {
    for (const std::size_t size : {2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 31, 32, 33, 100, 301}) {
        flock.clear();
        for (std::size_t i = 0; i < size; ++i) {
            flock.push_back(Creature{float(i), i == size / 2 ? NAN : 0.5f, 0.0f, 0.0f, 0.0f});
        }
        const std::size_t self = size / 2;
        const std::vector<const Creature*> given =
            fixture::referenceQueueOrder(*std::next(flock.begin(), std::ptrdiff_t(self)), size - 1);
        BlindOrder blind;
        blind.prepare(size - 1, size - 1);
        std::vector<const Creature*> taken;
        for (std::size_t rank = 0; rank < size - 1; ++rank) {
            const std::size_t place = blind.place(rank);
            taken.push_back(
                &*std::next(flock.begin(), std::ptrdiff_t(place < self ? place : place + 1)));
        }
        EXPECT_THAT(taken, ElementsAreArray(given)) << size << " creatures";
    }
}

}  // namespace
}  // namespace saver
