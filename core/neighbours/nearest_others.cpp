#include "neighbours/nearest_others.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "creatures/bit_copy.h"
#include "creatures/distance.h"
#include "neighbours/visible_count.h"

namespace saver {

namespace {

// Up to this many kept, a sorted array takes a candidate fastest; beyond, a heap.
constexpr std::size_t mostSorted = 32;
// The most cells a look around a creature measures; beyond, the others it kept lie so far apart
// that a search ring by ring measures less.
constexpr std::int64_t mostCellsLooked = 64;
// The most others a look keeps as near enough to matter; beyond, the creature is left to a count
// and a search of their own.
constexpr std::size_t mostLooked = 128;

// How many a search keeps: one more than wanted, so that a tie behind the last shows, or all.
std::size_t keptFor(std::size_t wanted, std::size_t others) {
    return wanted < others ? wanted + 1 : others;
}

bool nearerSquare(const Candidate& a, const Candidate& b) {
    return a.square < b.square;
}

// The bits of a float, which tell a coordinate from another even where they compare equal.
std::uint32_t floatBits(float value) {
    return bitCopy<std::uint32_t>(value);
}

// Up to this many looked, a sorting network orders them, comparing in a fixed order with no
// branch on what it compares.
constexpr std::size_t mostNetworked = 32;

// A sorting network: the pairs of places it compares and orders, in turn.
struct ComparedPair {
    std::uint8_t low, high;
};
struct Network {
    ComparedPair pairs[191];  // as many as Batcher's network for 32 has
    std::size_t count = 0;
};

// Batcher's odd-even merge network for `count` keys: the one for the next power of two,
// without the pairs that reach past the keys. Those places would hold keys greater than all,
// which no pair moves, so each such pair changes nothing.
constexpr Network mergeNetwork(std::size_t count) {
    Network network{};
    std::size_t size = 1;
    while (size < count) {
        size <<= 1;
    }
    for (std::size_t p = 1; p < size; p <<= 1) {
        for (std::size_t k = p; k >= 1; k >>= 1) {
            for (std::size_t j = k % p; j + k < size; j += 2 * k) {
                for (std::size_t i = 0; i < k && i + j + k < count; ++i) {
                    if ((i + j) / (2 * p) == (i + j + k) / (2 * p)) {
                        network.pairs[network.count++] = {std::uint8_t(i + j),
                                                          std::uint8_t(i + j + k)};
                    }
                }
            }
        }
    }
    return network;
}

static_assert(mergeNetwork(mostNetworked).count == std::size(Network{}.pairs));

template <std::size_t count>
constexpr Network networkFor = mergeNetwork(count);

// A look's key for what it kept: the bits of the square, the last of them replaced by its
// place among the looked. Read as a double it orders as the squares do, but where two squares
// agree in all the bits above; it lies within 2^-45 of the square, relatively, wherever that is
// normal. A square is never negative or NaN, so neither is a key.
constexpr std::uint64_t placeBits = mostLooked - 1;
static_assert((mostLooked & placeBits) == 0, "the places fill whole bits");

std::uint64_t bitsOf(double value) {
    return bitCopy<std::uint64_t>(value);
}

double keyOf(double square, std::size_t place) {
    return bitCopy<double>((bitsOf(square) & ~placeBits) | place);
}

std::size_t placeOf(double key) {
    return bitsOf(key) & placeBits;
}

// The bits of 2^exponent, for a normal double.
constexpr std::uint64_t bitsOfPowerOfTwo(int exponent) {
    return std::uint64_t(1023 + exponent) << 52;
}

// Whether the queue's distance for the square keyed `next` surely exceeds that for the one keyed
// `previous`. Where both roots are normal floats, a square more than 2^-17 larger, relatively,
// has a root more than 2^-19 larger even after both are rounded to doubles, which rounding to
// single precision, by at most 2^-24, cannot undo; a root below about 2^-125 rounds to no more
// than that, and one above about 2^-124 to no less. Told from the keys' bits, which order as the
// keys do: a step of the bits moves a normal double by at least 2^-53 of itself, so a key more
// than 2^37 steps above another is more than 2^-16 larger; and no arithmetic meets the subnormal
// keys of squares at or near 0, which would take some processors long.
bool surelyFarther(double previous, double next) {
    const std::uint64_t low = bitsOf(previous);
    const std::uint64_t high = bitsOf(next);
    // Combined as numbers rather than by branches, as the network's ranks are.
    const auto withinRange =
        unsigned(low <= bitsOfPowerOfTwo(250)) & unsigned(high >= bitsOfPowerOfTwo(-248));
    return (withinRange & unsigned(high > low + (std::uint64_t(1) << 37))) != 0;
}

// Puts the lesser of two keys first. Two keys are equal only where their bits are (those of the
// least squares are subnormal, which the frame's arithmetic keeps as they are, as the plain
// steps' does). A pair takes a minimum and a maximum in floating-point registers, an instruction
// each even where a 64-bit integer takes two registers, as in a 32-bit build.
inline void orderPair(double& low, double& high) {
    const double a = low;
    const double b = high;
    low = b < a ? b : a;
    high = a < b ? b : a;
}

template <std::size_t count, std::size_t... pair>
void applyNetwork([[maybe_unused]] double* keys, std::index_sequence<pair...>) {
    (orderPair(keys[networkFor<count>.pairs[pair].low], keys[networkFor<count>.pairs[pair].high]),
     ...);
}

// Bit `rank` set where the square keyed at `rank` surely has a farther distance than the one
// before it.
template <std::size_t rank>
std::uint32_t surelyRisesAt(const double* keys) {
    if constexpr (rank == 0) {
        return 0;
    } else {
        return surelyFarther(keys[rank - 1], keys[rank]) ? std::uint32_t(1) << rank : 0;
    }
}

// Sorts `count` keys of `looked` with the network for them unrolled, so that the places of every
// pair are known as it is compiled and the keys can stay in registers; each key is taken and put
// back on its own, as wide as it was stored. Puts the looked in `kept` in the keys' order and
// gives where they surely rise, as surelyRisesAt.
template <std::size_t... rank>
std::uint32_t sortAndKeepOf(double* keys, [[maybe_unused]] const Candidate* looked,
                            [[maybe_unused]] Candidate* kept, std::index_sequence<rank...>) {
    constexpr std::size_t count = sizeof...(rank);
    double held[count + 1];  // one more, as no array is empty
    ((held[rank] = keys[rank]), ...);
    applyNetwork<count>(held, std::make_index_sequence<networkFor<count>.count>{});
    ((keys[rank] = held[rank], kept[rank] = looked[placeOf(held[rank])]), ...);
    return (surelyRisesAt<rank>(held) | ... | std::uint32_t(0));
}

template <std::size_t count>
std::uint32_t sortAndKeepOf(double* keys, const Candidate* looked, Candidate* kept) {
    return sortAndKeepOf(keys, looked, kept, std::make_index_sequence<count>{});
}

template <std::size_t... count>
constexpr std::array<std::uint32_t (*)(double*, const Candidate*, Candidate*), sizeof...(count)>
keepersFor(std::index_sequence<count...>) {
    return {&sortAndKeepOf<count>...};
}

// Sorts and keeps `count` looked, at most mostNetworked.
constexpr auto sortAndKeep = keepersFor(std::make_index_sequence<mostNetworked + 1>{});

// A distance below which no creature outside `block` can lie from (x, y): the nearest edge of
// the block that is not the grid's border, less the slack of the cell arithmetic and the
// rounding of a distance. Infinite when the block is the whole grid.
double unsearchedBound(const SpatialGrid& grid, const CellBlock& block, double x, double y) {
    double gap = std::numeric_limits<double>::infinity();
    if (block.left > 0) {
        gap = std::min(gap, x - grid.columnEdge(block.left));
    }
    if (block.right < grid.columns() - 1) {
        gap = std::min(gap, grid.columnEdge(block.right + 1) - x);
    }
    if (block.top > 0) {
        gap = std::min(gap, y - grid.rowEdge(block.top));
    }
    if (block.bottom < grid.rows() - 1) {
        gap = std::min(gap, grid.rowEdge(block.bottom + 1) - y);
    }
    if (std::isinf(gap)) {
        return gap;
    }
    return (gap - grid.slack(x, y)) * (1.0 - 1e-9);
}

// The smallest squared distances met so far, with their flock indices, in the storage given.
// One more than wanted is kept, so that a tie just behind the last wanted one shows; every other
// left out has a square at least the largest kept one, whatever the order of meeting. Squares
// are compared as they are: a root and its rounding to single precision never reverse an order,
// so the kept ones are the nearest by the queue's distances too, and only they need their roots.
//
// A few are kept sorted, nearest first, behind stand-ins infinitely far.
class SortedFew {
  public:
    SortedFew(std::vector<Candidate>& kept, std::size_t capacity)
        : kept_(kept), capacity_(capacity) {
        kept_.assign(capacity_, {std::numeric_limits<double>::infinity(), SpatialGrid::none});
    }
    void consider(double square, std::uint32_t index) {
        if (!(square < kept_[capacity_ - 1].square)) {
            return;
        }
        std::size_t hole = capacity_ - 1;
        while (hole > 0 && kept_[hole - 1].square > square) {
            kept_[hole] = kept_[hole - 1];
            --hole;
        }
        kept_[hole] = {square, index};
        count_ += count_ < capacity_ ? 1 : 0;
    }
    // The square the search must pass before it can stop: the last wanted one's, once kept.
    double deciding(std::size_t wanted) const { return kept_[wanted - 1].square; }
    std::size_t finish() { return count_; }

  private:
    std::vector<Candidate>& kept_;
    std::size_t capacity_;
    std::size_t count_ = 0;
};

// Many are kept in a heap with the farthest first, and sorted when the search is done.
class HeapOfMany {
  public:
    HeapOfMany(std::vector<Candidate>& kept, std::size_t capacity)
        : kept_(kept), capacity_(capacity) {
        kept_.clear();
    }
    void consider(double square, std::uint32_t index) {
        if (kept_.size() < capacity_) {
            if (std::isnan(square)) {
                return;  // a place left at NaN
            }
            kept_.push_back({square, index});
            std::push_heap(kept_.begin(), kept_.end(), nearerSquare);
        } else if (square < kept_.front().square) {
            std::pop_heap(kept_.begin(), kept_.end(), nearerSquare);
            kept_.back() = {square, index};
            std::push_heap(kept_.begin(), kept_.end(), nearerSquare);
        }
    }
    // The heap shows only its farthest, which is no nearer than the last wanted one.
    double deciding(std::size_t) const {
        return kept_.size() == capacity_ ? kept_.front().square
                                         : std::numeric_limits<double>::infinity();
    }
    std::size_t finish() {
        std::sort_heap(kept_.begin(), kept_.end(), nearerSquare);
        return kept_.size();
    }

  private:
    std::vector<Candidate>& kept_;
    std::size_t capacity_;
};

// Searches the cells ring by ring into `kept` until every other left out is provably farther
// than the last wanted one; returns how many it kept.
template <class Kept>
std::size_t searchRings(const SpatialGrid& grid, std::size_t self, std::size_t wanted, Kept kept) {
    const Creature& creature = grid.creature(self);
    const std::int32_t column = grid.columnOf(creature.x);
    const std::int32_t row = grid.rowOf(creature.y);
    auto searchRow = [&](std::int32_t r, std::int32_t from, std::int32_t to) {
        return grid.visitRow(r, from, to, [&](const SpatialGrid::Slot& other) {
            if (other.creature != self) {
                kept.consider(squaredDistance(creature.x, creature.y, other.x, other.y),
                              other.creature);
            }
            return true;
        });
    };
    const CellBlock whole{0, 0, grid.columns() - 1, grid.rows() - 1};
    for (std::int32_t ring = 0;; ++ring) {
        visitRing(column, row, ring, whole, searchRow);
        const CellBlock searched{std::max(column - ring, 0), std::max(row - ring, 0),
                                 std::min(column + ring, whole.right),
                                 std::min(row + ring, whole.bottom)};
        if (searched.left == 0 && searched.top == 0 && searched.right == whole.right &&
            searched.bottom == whole.bottom) {
            break;
        }
        const double deciding = kept.deciding(wanted);
        if (!std::isinf(deciding) &&
            static_cast<float>(unsearchedBound(grid, searched, creature.x, creature.y)) >
                queuedDistance(deciding)) {
            break;
        }
    }
    return kept.finish();
}

}  // namespace

bool NearestOthers::allDifferent(std::size_t count) const {
    float previous = queuedDistance(kept_[0].square);
    for (std::size_t i = 1; i < count; ++i) {
        const float next = queuedDistance(kept_[i].square);
        if (!(previous < next)) {
            return false;
        }
        previous = next;
    }
    return true;
}

bool NearestOthers::tiedOnlyWhereCoincident(const SpatialGrid& grid, std::size_t count) const {
    float previous = queuedDistance(kept_[0].square);
    const Creature* before = &grid.creature(kept_[0].index);
    for (std::size_t i = 1; i < count; ++i) {
        const float next = queuedDistance(kept_[i].square);
        const Creature* other = &grid.creature(kept_[i].index);
        if (previous == next && !(floatBits(before->x) == floatBits(other->x) &&
                                  floatBits(before->y) == floatBits(other->y))) {
            return false;
        }
        previous = next;
        before = other;
    }
    return true;
}

void NearestOthers::reserve(std::size_t count, std::size_t wanted) {
    const std::size_t width = count > 1 ? keptFor(wanted, count - 1) : 0;
    kept_.reserve(std::max(width, std::min(mostOrdered, count)));
    blind_.prepare(count > 0 ? count - 1 : 0, std::min(wanted, count > 0 ? count - 1 : 0));
    looked_.resize(mostLooked);
    lookedKeys_.resize(mostLooked);
    if (width > mostSorted || wanted == 0) {
        lastFoundWidth_ = 0;
        lastFound_.clear();
    } else if (width != lastFoundWidth_ || lastFound_.size() != count * width) {
        lastFoundWidth_ = width;
        lastFound_.assign(count * width, SpatialGrid::none);
    }
}

std::size_t NearestOthers::searchFor(const SpatialGrid& grid, std::size_t self, std::size_t least,
                                     std::size_t capacity) {
    return capacity <= mostSorted ? searchRings(grid, self, least, SortedFew(kept_, capacity))
                                  : searchRings(grid, self, least, HeapOfMany(kept_, capacity));
}

std::size_t NearestOthers::nearestBeyondDoubt(const SpatialGrid& grid, std::size_t self,
                                              std::size_t least, std::size_t& count) {
    // Every other as near as the least-th is among the kept when a kept one is farther, or when
    // the search kept every other it met; else the search goes on for twice as many.
    const std::size_t most = std::min(mostOrdered, grid.finiteCount() - 1);
    const float farthest = queuedDistance(kept_[least - 1].square);
    bool allMet = false;
    for (std::size_t capacity = std::min(count, least + 1);
         !allMet && !(farthest < queuedDistance(kept_[count - 1].square)) && capacity < most;) {
        capacity = std::min(2 * capacity, most);
        count = searchFor(grid, self, least, capacity);
        allMet = count < capacity;
    }
    std::size_t asNear = least;
    while (asNear < count && !(farthest < queuedDistance(kept_[asNear].square))) {
        ++asNear;
    }
    return asNear < count || allMet ? asNear : 0;
}

bool NearestOthers::settle(const SpatialGrid& grid, std::size_t self, std::size_t wanted,
                           std::size_t count, bool allDifferent) {
    // An entry at NaN may hide some of the nearest in the queue's heap, which only the queue
    // itself tells.
    if (!grid.allFinite()) {
        return false;
    }
    if (allDifferent) {
        remember(self, count, wanted);
        return true;
    }
    if (count <= wanted) {
        return false;
    }
    // The queue gives out the wanted from among every other as near as the last of them, so all
    // of those must be known; where some on different spots tie, the queue decides their order.
    const std::size_t followed = nearestBeyondDoubt(grid, self, wanted, count);
    if (followed == 0 || !tiedOnlyWhereCoincident(grid, followed)) {
        return false;
    }
    remember(self, count, followed);
    return true;
}

void NearestOthers::remember(std::size_t self, std::size_t count, std::size_t farther) {
    if (lastFoundWidth_ != 0 && count >= lastFoundWidth_) {
        std::uint32_t* last = &lastFound_[self * lastFoundWidth_];
        for (std::size_t rank = 0; rank + 1 < lastFoundWidth_; ++rank) {
            last[rank] = kept_[rank].index;
        }
        last[lastFoundWidth_ - 1] =
            kept_[std::clamp(farther, lastFoundWidth_ - 1, count - 1)].index;
    }
}

bool NearestOthers::find(const SpatialGrid& grid, std::size_t self, std::size_t wanted) {
    const Creature& creature = grid.creature(self);
    if (std::isnan(creature.x) || std::isnan(creature.y)) {
        kept_.resize(wanted);
        for (std::size_t rank = 0; rank < wanted; ++rank) {
            const std::size_t place = blind_.place(rank);
            kept_[rank] = {std::numeric_limits<double>::quiet_NaN(),
                           std::uint32_t(place < self ? place : place + 1)};
        }
        return true;
    }
    if (!grid.allFinite()) {
        return false;
    }
    const std::size_t others = grid.size() - 1;
    if (wanted == 0) {
        return true;
    }
    const std::size_t count = searchFor(grid, self, wanted, keptFor(wanted, others));
    return settle(grid, self, wanted, count, allDifferent(count));
}

bool NearestOthers::lookAround(const SpatialGrid& grid, std::size_t self, double range,
                               std::int32_t& visible) {
    const std::size_t width = lastFoundWidth_;
    if (width == 0 || lastFound_[self * width] == SpatialGrid::none) {
        return false;
    }
    const Creature& creature = grid.creature(self);
    const float x = creature.x;
    const float y = creature.y;
    // The others kept last are `width` others no farther than `bound` now, so the nearest
    // `width` are too. The bound is finite only when the creature and all of them are, so then
    // the flock has as many finite others as a search keeps.
    double bound = 0.0;
    bool finite = true;
    const std::uint32_t* last = &lastFound_[self * width];
    for (std::size_t rank = 0; rank < width; ++rank) {
        const Creature& other = grid.creature(last[rank]);
        const double square = squaredDistance(x, y, other.x, other.y);
        finite = finite && square < std::numeric_limits<double>::infinity();
        bound = std::max(bound, square);
    }
    if (!finite) {
        return false;
    }
    // Every other no farther than the bound's root or the range lies in these cells, as in a
    // count of the range.
    const double reach = std::max(std::sqrt(bound), range) * (1.0 + 1e-9) + grid.slack(x, y);
    const CellBlock block{grid.columnOf(x - reach), grid.rowOf(y - reach), grid.columnOf(x + reach),
                          grid.rowOf(y + reach)};
    if (std::int64_t(block.right - block.left + 1) * (block.bottom - block.top + 1) >
        mostCellsLooked) {
        return false;
    }
    // The look keeps the others no farther than the bound, and those in sight, whose squares lie
    // below the range's `beyond`; those in sight are then counted among what it kept, most of it
    // for a creature that panics, which sees few, rather than among every other it measured.
    const SquaredBounds squares = squaredBounds(range);
    const double farthestKept = std::max(bound, squares.beyond);
    Candidate* looked = looked_.data();
    std::size_t count = 0;
    for (std::int32_t row = block.top; row <= block.bottom; ++row) {
        const bool roomLeft =
            grid.visitRow(row, block.left, block.right, [&](const SpatialGrid::Slot& other) {
                const double square = squaredDistance(x, y, other.x, other.y);
                looked[count] = {square, other.creature};
                count += other.creature != self && square <= farthestKept ? 1 : 0;
                return count < mostLooked;
            });
        if (!roomLeft) {
            return false;
        }
    }
    // The keys findLooked sorts are made in the same pass, which costs little where the mood
    // does not panic, rather than in a loop of their own.
    std::int32_t seen = 0;
    for (std::size_t i = 0; i < count; ++i) {
        seen += inSight(looked[i].square, squares, range) ? 1 : 0;
        lookedKeys_[i] = keyOf(looked[i].square, i);
    }
    lookedCount_ = count;
    visible = seen;
    return true;
}

bool NearestOthers::findLooked(const SpatialGrid& grid, std::size_t self, std::size_t wanted) {
    // In the order of their squares, but where keys cannot tell two apart, which is that of the
    // queue's own distances wherever the neighbouring ones surely rise or their distances do.
    double* keys = lookedKeys_.data();
    // All of them are kept, or beyond what a network orders only the nearest, picked out
    // first, with the next after them: either way no other left out is nearer than the last
    // kept, where that next is surely farther.
    const std::size_t count = lookedCount_ <= mostNetworked ? lookedCount_ : lastFoundWidth_;
    if (count < lookedCount_) {
        std::nth_element(keys, keys + count, keys + lookedCount_);
    }
    kept_.resize(count);
    std::uint32_t rising = sortAndKeep[count](keys, looked_.data(), kept_.data());
    if (count < lookedCount_ && !surelyFarther(keys[count - 1], keys[count])) {
        return find(grid, self, wanted);
    }
    // Where the keys do not tell, the distances do; should they fall, the keys' order is not the
    // queue's, and a search finds the nearest.
    const auto all = std::uint32_t((std::uint64_t(1) << count) - 1);
    for (std::uint32_t unsure = all & ~rising & ~std::uint32_t(1); unsure != 0;
         unsure &= unsure - 1) {
        const int rank = std::countr_zero(unsure);
        if (kept_[rank - 1].square == kept_[rank].square) {
            continue;  // a tie, as on one spot
        }
        const float previous = queuedDistance(kept_[rank - 1].square);
        const float next = queuedDistance(kept_[rank].square);
        if (next < previous) {
            return find(grid, self, wanted);
        }
        rising |= previous < next ? std::uint32_t(1) << rank : 0;
    }
    // Whether the distances rise at every rank from 1 to the last kept for the next look.
    const std::size_t compared = std::min(count, lastFoundWidth_);
    const auto needed = std::uint32_t((std::uint64_t(1) << compared) - 1) & ~std::uint32_t(1);
    const bool allDifferent = (rising & needed) == needed;
    return settle(grid, self, wanted, count, allDifferent);
}

void NearestOthers::forget(std::size_t self) {
    if (lastFoundWidth_ != 0) {
        lastFound_[self * lastFoundWidth_] = SpatialGrid::none;
    }
}

}  // namespace saver
