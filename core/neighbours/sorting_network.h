#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "neighbours/search_limits.h"

namespace saver {

// Up to mostKeptInOrder keys, a sorting network orders them, comparing in a fixed order with no
// branch on what it compares.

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

static_assert(mergeNetwork(mostKeptInOrder).count == std::size(Network{}.pairs));

template <std::size_t count>
inline constexpr Network networkFor = mergeNetwork(count);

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

}  // namespace saver
