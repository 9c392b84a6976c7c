// The order in which a creature's neighbour queue gives out its nearest others, worked out from
// the nearest alone, against the plain steps' own queue filled with the whole flock: on small
// flocks on a coarse lattice, where distances tie often, most with a creature at NaN.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "creatures/flock.h"
#include "neighbours/blind_order.h"
#include "neighbours/nearest_others.h"
#include "neighbours/out_of_turn.h"
#include "neighbours/spatial_grid.h"
#include "neighbours/tie_order.h"
#include "support/reference_frame.h"

namespace saver {
namespace {

// A flock of `size` on a 4 x 4 lattice of places, with the creature at `atNaN` (if any) at NaN.
void placeOnLattice(std::minstd_rand& placer, std::size_t size, std::size_t atNaN) {
    flock.clear();
    for (std::size_t i = 0; i < size; ++i) {
        const auto x = float(placer() % 4) * 0.25f;
        const auto y = float(placer() % 4) * 0.25f;
        flock.push_back(Creature{i == atNaN ? NAN : x, y, 0.0f, 0.0f, 0.0f});
    }
}

// Creature `self`'s finite others, nearest first by square, as a search meets them.
std::vector<Candidate> othersByDistance(std::size_t self) {
    const Creature& c = *std::next(flock.begin(), std::ptrdiff_t(self));
    std::vector<Candidate> others;
    std::uint32_t index = 0;
    for (const Creature& o : flock) {
        const double dx = double(c.x) - double(o.x);
        const double dy = double(c.y) - double(o.y);
        if (&o != &c && !std::isnan(dx + dy)) {
            others.push_back({dx * dx + dy * dy, index});
        }
        ++index;
    }
    std::sort(others.begin(), others.end(),
              [](const Candidate& a, const Candidate& b) { return a.square < b.square; });
    return others;
}

float rounded(const Candidate& a) {
    return static_cast<float>(std::sqrt(a.square));
}

// Creature `self`'s others as near as its `wanted`-th nearest, nearest first by square, as a
// search gives them; empty when there are too many to order, or not more than wanted.
std::vector<Candidate> asNearAsTheWanted(std::size_t self, std::size_t wanted) {
    std::vector<Candidate> others = othersByDistance(self);
    if (others.size() <= wanted) {
        return {};
    }
    const float farthest = rounded(others[wanted - 1]);
    auto end = others.begin() + std::ptrdiff_t(wanted);
    while (end != others.end() && rounded(*end) == farthest) {
        ++end;
    }
    others.erase(end, others.end());
    if (others.size() > mostOrdered) {
        others.clear();
    }
    return others;
}

// How often the order was told and not, over lattice flocks of 6 to 45 whose creature at NaN
// (the flock's size for none) `chooseAtNaN` picks; each told order is held to the queue's.
struct Outcomes {
    int told = 0;
    int notTold = 0;
};
template <class ChooseAtNaN>
Outcomes orderLatticeFlocks(std::uint32_t seed, int flocks, std::size_t mostWanted,
                            ChooseAtNaN chooseAtNaN) {
    std::minstd_rand placer(seed);
    Outcomes outcomes;
    for (int flockNumber = 0; flockNumber < flocks; ++flockNumber) {
        const std::size_t size = 6 + placer() % 40;
        const std::size_t atNaN = chooseAtNaN(placer, flockNumber, size);
        placeOnLattice(placer, size, atNaN);
        SpatialGrid grid;
        grid.rebuild(flock, size / 4, 0.0, 1.0f, 1.0f);
        for (std::size_t self = 0; self < size; ++self) {
            const std::size_t wanted = 1 + placer() % mostWanted;
            if (self == atNaN || wanted + 2 > size) {
                continue;
            }
            std::vector<Candidate> nearest = asNearAsTheWanted(self, wanted);
            if (nearest.empty()) {
                continue;
            }
            if (!orderAsTheQueue(grid, self, nearest.data(), nearest.size(), wanted)) {
                ++outcomes.notTold;
                continue;
            }
            ++outcomes.told;
            const std::vector<const Creature*> given =
                fixture::referenceQueueOrder(grid.creature(self), wanted);
            for (std::size_t rank = 0; rank < wanted; ++rank) {
                EXPECT_EQ(&grid.creature(nearest[rank].index), given[rank])
                    << "flock " << flockNumber << ", creature " << self << ", rank " << rank;
            }
        }
    }
    return outcomes;
}

TEST(QueueOrder, IsWhatThePlainQueueGivesWhereDistancesTieOrAnEntryIsAtNaN) {
    // None at NaN, the last one (the first a pop moves), or any.
    const Outcomes outcomes = orderLatticeFlocks(
        17, 300, 5, [](std::minstd_rand& placer, int flockNumber, std::size_t size) {
            return flockNumber % 3 == 0 ? size : flockNumber % 3 == 1 ? size - 1 : placer() % size;
        });
    // Both outcomes must have been met, or the flocks do not try what they are for.
    EXPECT_GT(outcomes.told, 1000);
    EXPECT_GT(outcomes.notTold, 10);
}

// The creature at NaN second or third from the back, so that its entry is pushed next to the
// heap's end: as a left child whose sibling a pop moves away, it is taken up like any other.
TEST(QueueOrder, IsWhatThePlainQueueGivesWhereAnEntryAtNaNIsNextToTheHeapsEnd) {
    const Outcomes outcomes = orderLatticeFlocks(
        23, 6000, 8,
        [](std::minstd_rand& placer, int, std::size_t size) { return size - 2 - placer() % 2; });
    EXPECT_GT(outcomes.told, 10000);
    EXPECT_GT(outcomes.notTold, 1000);
}

// The first of the queue as told from the nearest around entries at NaN, on small flocks at
// random places, where the wanted reach deep into the heap and its last entries.
TEST(QueueOrder, FrontIsWhatThePlainQueueGivesAroundEntriesAtNaN) {
    std::minstd_rand placer(29);
    std::uniform_real_distribution<float> across(0.0f, 1.0f);
    int inTurn = 0;
    int tooFew = 0;
    int inDoubt = 0;
    for (int flockNumber = 0; flockNumber < 800; ++flockNumber) {
        const std::size_t size = 8 + placer() % 60;
        flock.clear();
        for (std::size_t i = 0; i < size; ++i) {
            flock.push_back(Creature{across(placer), across(placer), 0.0f, 0.0f, 0.0f});
        }
        std::next(flock.begin(), std::ptrdiff_t(placer() % size))->x = NAN;
        if (flockNumber % 2 == 1) {
            std::next(flock.begin(), std::ptrdiff_t(placer() % size))->y = NAN;
        }
        SpatialGrid grid;
        grid.rebuild(flock, size / 4, 0.0, 1.0f, 1.0f);
        for (std::size_t self = 0; self < size; ++self) {
            const std::size_t wanted = 1 + placer() % 12;
            const std::vector<Candidate> others = othersByDistance(self);
            const std::size_t count = wanted + placer() % 5;
            if (std::isnan(grid.creature(self).x + grid.creature(self).y) ||
                count >= others.size() || !(rounded(others[count - 1]) < rounded(others[count]))) {
                continue;
            }
            std::vector<Candidate> nearest(others.begin(), others.begin() + std::ptrdiff_t(count));
            const QueueFront front = frontOfQueue(grid, self, nearest.data(), count, wanted);
            const std::vector<const Creature*> given =
                fixture::referenceQueueOrder(grid.creature(self), wanted);
            if (front == QueueFront::nearestInTurn) {
                ++inTurn;
                for (std::size_t rank = 0; rank < wanted; ++rank) {
                    ASSERT_EQ(&grid.creature(nearest[rank].index), given[rank])
                        << "flock " << flockNumber << ", creature " << self << ", rank " << rank;
                }
            } else if (front == QueueFront::tooFewInSight) {
                ++tooFew;
                // Some other than these comes out among the first.
                EXPECT_TRUE(std::any_of(given.begin(), given.end(),
                                        [&](const Creature* g) {
                                            return std::none_of(
                                                nearest.begin(), nearest.end(),
                                                [&](const Candidate& c) {
                                                    return &grid.creature(c.index) == g;
                                                });
                                        }))
                    << "flock " << flockNumber << ", creature " << self;
            } else {
                ++inDoubt;
            }
        }
    }
    // Every outcome must have been met, or the flocks do not try what they are for.
    EXPECT_GT(inTurn, 1000);
    EXPECT_GT(tooFew, 100);
    EXPECT_GT(inDoubt, 100);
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
// the look declines.
bool lookTells(const std::string& arrangement, std::size_t wanted,
               std::initializer_list<Move> moves = {}) {
    SpatialGrid grid;
    grid.rebuild(flock, flock.size() / 4, 0.0, 1.0f, 1.0f);
    NearestOthers nearest;
    nearest.reserve(flock.size(), wanted);
    if (!nearest.find(grid, 0, wanted)) {
        ADD_FAILURE() << arrangement << ": no search found the nearest";
        return false;
    }
    for (const Move& move : moves) {
        grid.creature(move.index).x = move.x;
        grid.creature(move.index).y = move.y;
        grid.move(move.index);
    }
    std::int32_t visible = 0;
    if (!nearest.lookAround(grid, 0, 0.0, visible) || !nearest.findLooked(grid, 0, wanted)) {
        return false;
    }
    const std::vector<const Creature*> given = fixture::referenceQueueOrder(flock.front(), wanted);
    for (std::size_t rank = 0; rank < wanted; ++rank) {
        EXPECT_EQ(&grid.creature(nearest.index(rank)), given[rank])
            << arrangement << ", rank " << rank;
    }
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
// Where the look meets C after those on B's spot it must not leave C out for one of them: C
// ties with N2, and in some orders the queue gives C first.
TEST(QueueOrder, OfALookIsTheQueuesWhereTheNearestLeftOutLiesTooCloseToKeyApart) {
    for (std::size_t atC = 1; atC <= 33; ++atC) {
        for (std::size_t atN2 = 1; atN2 <= 34; ++atN2) {
            flock.assign({origin, n0, n1});
            flock.insert(flock.end(), 30, b);
            flock.insert(std::next(flock.begin(), std::ptrdiff_t(atC)), c);
            flock.insert(std::next(flock.begin(), std::ptrdiff_t(atN2)), n2);
            EXPECT_TRUE(
                lookTells("C at " + std::to_string(atC) + ", N2 at " + std::to_string(atN2), 3));
        }
    }
}

// Two others whose squares lie far enough apart to tell, but whose distances round to the same
// float, each met first, and a third farther: the queue gives the first of them in its own
// order.
TEST(QueueOrder, OfALookIsTheQueuesWhereOnlyRoundingTiesTwoDistances) {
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
            EXPECT_TRUE(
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
        for (std::size_t rank = 0; rank < size - 1; ++rank) {
            const std::size_t place = blind.place(rank);
            ASSERT_EQ(&*std::next(flock.begin(), std::ptrdiff_t(place < self ? place : place + 1)),
                      given[rank])
                << size << " creatures, rank " << rank;
        }
    }
}

}  // namespace
}  // namespace saver
