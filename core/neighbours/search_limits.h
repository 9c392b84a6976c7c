#pragma once

#include <cstddef>
#include <cstdint>

namespace saver {

// The search's limits and slacks, each named once. A limit only chooses between ways of finding
// the same result, or leaves a creature to the queue: none changes what a frame computes.

// The most others a search or a look keeps in order: a sorted array up to this many takes a
// candidate faster than a heap, a sorting network of this many stays in registers, one 32-bit
// mask holds where the distances of so many rise, and a search that must tell apart more tied
// others than this leaves the creature to the queue.
inline constexpr std::size_t mostKeptInOrder = 32;

// The most others on different spots at one distance whose every order a search sums, at most
// 120 orders of a few additions each, well below the cost of filling the queue; more are left to
// the queue.
inline constexpr std::size_t mostTiesReordered = 5;

// The most cells a look around a creature measures; beyond, the others it kept lie so far apart
// that a search ring by ring measures less.
inline constexpr std::int64_t mostCellsMeasured = 64;

// The most others a look keeps as near enough to matter, a power of two so that a key's place
// fills whole bits; beyond, the creature is left to a count and a search of their own.
inline constexpr std::size_t mostMeasured = 128;

// The most others a creature's count keeps as seen, to find them again in sight next frame.
inline constexpr std::int64_t mostSeenKept = 16;

// The relative slack on a reach, a gap or a coordinate's place among the cells. Each is a few
// double roundings away from its exact value, each rounding at most 2^-53 (about 1.1e-16) of it,
// so 1e-9 covers them many times over, while widening a search by a billionth of its reach.
inline constexpr double roundingSlack = 1e-9;

}  // namespace saver
