#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace saver {

inline constexpr std::size_t nameFieldSize = 20;

// One named configuration of the flock. The record is also the configuration file's record
// format, copied to and from the file byte for byte, so its layout must never change.
struct ParameterSet {
    char name[nameFieldSize];
    float visibilityRange;
    std::int32_t panicNumber;
    std::int32_t consideredNumber;
    std::int32_t crowdNumber;
    float rotationSpeed;
    float normalSpeed;
    float crowdSpeed;
    float panicSpeed;
    float acceleration;
    float deceleration;
    std::int32_t totalNumber;
};

static_assert(std::endian::native == std::endian::little, "the record is stored little-endian");
static_assert(sizeof(float) == 4 && sizeof(ParameterSet) == 64);
static_assert(offsetof(ParameterSet, name) == 0);
static_assert(offsetof(ParameterSet, visibilityRange) == 20);
static_assert(offsetof(ParameterSet, panicNumber) == 24);
static_assert(offsetof(ParameterSet, consideredNumber) == 28);
static_assert(offsetof(ParameterSet, crowdNumber) == 32);
static_assert(offsetof(ParameterSet, rotationSpeed) == 36);
static_assert(offsetof(ParameterSet, normalSpeed) == 40);
static_assert(offsetof(ParameterSet, crowdSpeed) == 44);
static_assert(offsetof(ParameterSet, panicSpeed) == 48);
static_assert(offsetof(ParameterSet, acceleration) == 52);
static_assert(offsetof(ParameterSet, deceleration) == 56);
static_assert(offsetof(ParameterSet, totalNumber) == 60);

// The set in use by the whole process: all zero bytes until it is first loaded.
extern ParameterSet currentParameters;

// Gives `set` the default parameters and an empty name; the bytes after the name's first NUL
// are left as they were.
void applyDefaultParameters(ParameterSet& set);

// Names are equal when their bytes agree up to and including the first NUL. A field without a
// NUL counts as a name of all its bytes; nothing beyond the field is read.
bool namesEqual(const char (&a)[nameFieldSize], const char (&b)[nameFieldSize]);

// The length of the name held in a field, at most the field's size.
std::size_t nameLength(const char (&name)[nameFieldSize]);

}  // namespace saver
