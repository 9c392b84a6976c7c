#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "creatures/bit_copy.h"
#include "neighbours/candidate.h"
#include "neighbours/search_limits.h"
#include "neighbours/sorting_network.h"

namespace saver {

// A look's key for what it kept: the bits of the square, the last of them replaced by its
// place among the measured. Read as a double it orders as the squares do, but where two squares
// agree in all the bits above; it lies within 2^-45 of the square, relatively, wherever that is
// normal. A square is never negative or NaN, so neither is a key.
inline constexpr std::uint64_t placeBits = mostMeasured - 1;
static_assert((mostMeasured & placeBits) == 0, "the places fill whole bits");

inline std::uint64_t bitsOf(double value) {
    return bitCopy<std::uint64_t>(value);
}

inline double keyOf(double square, std::size_t place) {
    return bitCopy<double>((bitsOf(square) & ~placeBits) | place);
}

inline std::size_t placeOf(double key) {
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
// keys of squares at or near 0, which would take some processors long (frame design, claim 8).
inline bool surelyFarther(double previous, double next) {
    const std::uint64_t low = bitsOf(previous);
    const std::uint64_t high = bitsOf(next);
    // Combined as numbers rather than by branches, as the network's ranks are.
    const auto withinRange =
        unsigned(low <= bitsOfPowerOfTwo(250)) & unsigned(high >= bitsOfPowerOfTwo(-248));
    return (withinRange & unsigned(high > low + (std::uint64_t(1) << 37))) != 0;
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

// Sorts `count` keys of `measured` with the network for them unrolled, so that the places of every
// pair are known as it is compiled and the keys can stay in registers; each key is taken and put
// back on its own, as wide as it was stored. Puts the measured in `kept` in the keys' order and
// gives where they surely rise, as surelyRisesAt.
template <std::size_t... rank>
std::uint32_t sortAndKeepOf(double* keys, [[maybe_unused]] const Candidate* measured,
                            [[maybe_unused]] Candidate* kept, std::index_sequence<rank...>) {
    constexpr std::size_t count = sizeof...(rank);
    double held[count + 1];  // one more, as no array is empty
    ((held[rank] = keys[rank]), ...);
    applyNetwork<count>(held, std::make_index_sequence<networkFor<count>.count>{});
    ((keys[rank] = held[rank], kept[rank] = measured[placeOf(held[rank])]), ...);
    return (surelyRisesAt<rank>(held) | ... | std::uint32_t(0));
}

template <std::size_t count>
std::uint32_t sortAndKeepOf(double* keys, const Candidate* measured, Candidate* kept) {
    return sortAndKeepOf(keys, measured, kept, std::make_index_sequence<count>{});
}

template <std::size_t... count>
constexpr std::array<std::uint32_t (*)(double*, const Candidate*, Candidate*), sizeof...(count)>
keepersFor(std::index_sequence<count...>) {
    return {&sortAndKeepOf<count>...};
}

// Sorts and keeps `count` measured, at most mostKeptInOrder.
inline constexpr auto sortAndKeep = keepersFor(std::make_index_sequence<mostKeptInOrder + 1>{});

}  // namespace saver
