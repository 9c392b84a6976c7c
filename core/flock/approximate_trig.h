#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "creatures/bit_copy.h"
#include "creatures/rounding_guard.h"

namespace saver {

// Close approximations of sin, cos and atan2, and what they tell of the C library's values.
// Defined here, as a frame asks them for every creature.

namespace trig {

// pi / 32 as a head of 37 bits, so that k times it is exact for |k| <= 82, and its tail.
inline constexpr double sixtyFourthHead = 0x1.921fb5444p-4;
inline constexpr double sixtyFourthTail = 0x1.68c234c4c6629p-43;
inline constexpr double thirtyTwoOverPi = 0x1.45f306dc9c883p+3;
inline constexpr double halfPi = 0x1.921fb54442d18p+0;
inline constexpr double pi = 0x1.921fb54442d18p+1;

// sin(j pi / 32) for j = 0 to 16, rounded to nearest, and the whole turn from them.
inline constexpr double sineOfQuarter[17] = {
    0.0,
    0x1.917a6bc29b42cp-4,
    0x1.8f8b83c69a60bp-3,
    0x1.294062ed59f06p-2,
    0x1.87de2a6aea963p-2,
    0x1.e2b5d3806f63bp-2,
    0x1.1c73b39ae68c8p-1,
    0x1.44cf325091dd6p-1,
    0x1.6a09e667f3bcdp-1,
    0x1.8bc806b151741p-1,
    0x1.a9b66290ea1a3p-1,
    0x1.c38b2f180bdb1p-1,
    0x1.d906bcf328d46p-1,
    0x1.e9f4156c62ddap-1,
    0x1.f6297cff75cb0p-1,
    0x1.fd88da3d12526p-1,
    1.0,
};

struct SineTable {
    double of[64];
};

constexpr SineTable sineOfTurn() {
    SineTable table{};
    for (int j = 0; j < 64; ++j) {
        const int inHalf = j % 32;
        const double magnitude = sineOfQuarter[inHalf <= 16 ? inHalf : 32 - inHalf];
        table.of[j] = j < 32 ? magnitude : -magnitude;
    }
    return table;
}

inline constexpr SineTable sineOf64ths = sineOfTurn();

// The Taylor series on |r| <= pi / 64 + 2^-20: sine to r^7, whose remainder is below 2^-57,
// and cosine to r^6, below 2^-50; each adds pairs of terms worked out side by side, so that
// fewer products wait on one another.
inline double sineNearZero(double r) {
    const double r2 = r * r;
    const double r4 = r2 * r2;
    return r + r * r2 * ((-1.0 / 6.0 + r2 * (1.0 / 120.0)) - r4 * (1.0 / 5040.0));
}

inline double cosineNearZero(double r) {
    const double r2 = r * r;
    const double r4 = r2 * r2;
    return (1.0 - 0.5 * r2) + r4 * (1.0 / 24.0 - r2 * (1.0 / 720.0));
}

// atan(j / 8) for j = 0 to 8, rounded to nearest.
inline constexpr double atanOfEighths[] = {
    0.0,
    0x1.fd5ba9aac2f6ep-4,
    0x1.f5b75f92c80ddp-3,
    0x1.6f61941e4def1p-2,
    0x1.dac670561bb4fp-2,
    0x1.1e00babdefeb4p-1,
    0x1.4978fa3269ee1p-1,
    0x1.700a7c5784634p-1,
    0x1.921fb54442d18p-1,
};

// The Taylor series on |u| <= 1/16 to u^11, whose remainder is below 2^-55, summed in pairs as
// the sine and cosine are.
inline double atanNearZero(double u) {
    const double u2 = u * u;
    const double u4 = u2 * u2;
    const double tail = (-1.0 / 3.0 + u2 * (1.0 / 5.0)) +
                        u4 * ((-1.0 / 7.0 + u2 * (1.0 / 9.0)) + u4 * (-1.0 / 11.0));
    return u + u * u2 * tail;
}

}  // namespace trig

// Sine and cosine of x within 2^-46 of the true values, for |x| <= 8 (a heading and a turn or
// two about it); false for any other x.
inline bool approximateSinCos(double x, double& sine, double& cosine) {
    if (!(std::fabs(x) <= 8.0)) {
        return false;
    }
    // x = k pi / 32 + r; the sum of angles from the table's sine and cosine of k pi / 32. k is
    // rounded to the nearest whole number by adding and taking away 1.5 * 2^52, past which a
    // double holds no fraction, and read from the sum's last bits: no conversion waits between
    // x and r.
    const double shifted = x * trig::thirtyTwoOverPi + 0x1.8p52;
    const double k = shifted - 0x1.8p52;
    const auto kBits = bitCopy<std::uint64_t>(shifted);
    const double r = (x - k * trig::sixtyFourthHead) - k * trig::sixtyFourthTail;
    const double s = trig::sineNearZero(r);
    const double c = trig::cosineNearZero(r);
    const double sineOfK = trig::sineOf64ths.of[kBits & 63];
    const double cosineOfK = trig::sineOf64ths.of[(kBits + 16) & 63];
    sine = sineOfK * c + cosineOfK * s;
    cosine = cosineOfK * c - sineOfK * s;
    return true;
}

// atan2(y, x) within 2^-46 of the true value, zeros' signs included, for y and x no larger than
// 2^900 and not both below 2^-900; false for any other.
inline bool approximateAtan2(double y, double x, double& angle) {
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    // Within these no product or sum below overflows, and none loses its precision to underflow.
    if (!(ax <= 0x1p900 && ay <= 0x1p900) || !(ax >= 0x1p-900 || ay >= 0x1p-900)) {
        return false;
    }
    // The angle from the nearer axis, whose tangent n / d lies in [0, 1], from the eighth c
    // nearest to it and atan((n / d - c) / (1 + c n / d)); the eighth counted, not divided for.
    const bool steep = ay > ax;
    const double n = steep ? ax : ay;
    const double d = steep ? ay : ax;
    const double n16 = 16.0 * n;
    const int j = (n16 > d) + (n16 > 3.0 * d) + (n16 > 5.0 * d) + (n16 > 7.0 * d) +
                  (n16 > 9.0 * d) + (n16 > 11.0 * d) + (n16 > 13.0 * d) + (n16 > 15.0 * d);
    const double c = j * 0.125;
    double a = trig::atanOfEighths[j] + trig::atanNearZero((n - c * d) / (d + c * n));
    if (steep) {
        a = trig::halfPi - a;
    }
    if (std::signbit(x)) {
        a = trig::pi - a;
    }
    angle = std::signbit(y) ? -a : a;
    return true;
}

// How far the C library's sin, cos or atan2 may lie from an approximation above: every C library
// the saver is built with gives them within 2^-40 of the true values (most within an ulp), and
// the rest covers the approximation and the rounding of the ends.
constexpr double libraryReach = 0x1p-39;

// Whether `approximation` tells what `rounding` gives for the C library's value, and if so that
// rounding: wherever rounding is monotonic (or changes sign where it is not, so that its ends
// cannot agree across that), the same bits at both ends of the reach are what the library's
// value, which lies between them, rounds to (frame design, claim 13).
template <typename Rounding>
bool roundsAsTheLibrary(double approximation, Rounding rounding, float& rounded) {
    const float low = rounding(approximation - libraryReach);
    const float high = rounding(approximation + libraryReach);
    if (std::memcmp(&low, &high, sizeof low) != 0 || std::isnan(low)) {
        return false;
    }
    rounded = low;
    return true;
}

}  // namespace saver
