#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace saver {

// Sine and cosine of x within 2^-46 of the true values, for |x| <= 8 (a heading and a turn or
// two about it); false for any other x.
bool approximateSinCos(double x, double& sine, double& cosine);

// atan2(y, x) within 2^-46 of the true value, zeros' signs included, for y and x no larger than
// 2^900 and not both below 2^-900; false for any other.
bool approximateAtan2(double y, double x, double& angle);

// How far the C library's sin, cos or atan2 may lie from an approximation above: every C library
// the saver is built with gives them within 2^-40 of the true values (most within an ulp), and
// the rest covers the approximation and the rounding of the ends.
constexpr double libraryReach = 0x1p-39;

// Whether `approximation` tells what `rounding` gives for the C library's value, and if so that
// rounding: wherever rounding is monotonic (or changes sign where it is not, so that its ends
// cannot agree across that), the same bits at both ends of the reach are what the library's
// value, which lies between them, rounds to.
template <typename Rounding>
bool roundsAsTheLibrary(double approximation, Rounding rounding, float& rounded) {
    const float low = rounding(approximation - libraryReach);
    const float high = rounding(approximation + libraryReach);
    std::uint32_t lowBits = 0;
    std::uint32_t highBits = 0;
    std::memcpy(&lowBits, &low, sizeof low);
    std::memcpy(&highBits, &high, sizeof high);
    if (lowBits != highBits || std::isnan(low)) {
        return false;
    }
    rounded = low;
    return true;
}

}  // namespace saver
