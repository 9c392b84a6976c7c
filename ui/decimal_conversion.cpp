#include "ui/decimal_conversion.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "ui/big_natural.h"

namespace saver {

namespace {

// Every boundary between two doubles' rounding ranges has at most 767 significant digits, so
// beyond the 800th digit only whether anything nonzero follows can decide the rounding.
constexpr std::size_t keptDigits = 800;

constexpr int significandBits = 53;
constexpr int leastExponent = -1074;  // of the last significand bit of a subnormal double
constexpr int exponentBias = 1023;

BigNatural naturalOf(std::string_view digits) {
    BigNatural value;
    for (const char digit : digits) {
        value.multiplyAdd(10u, static_cast<std::uint32_t>(digit - '0'));
    }
    return value;
}

// floor(log2(numerator / denominator)) for two nonzero numbers.
int binaryMagnitude(const BigNatural& numerator, const BigNatural& denominator) {
    const int estimate =
        static_cast<int>(numerator.bitLength()) - static_cast<int>(denominator.bitLength());
    BigNatural scaledNumerator = numerator;
    BigNatural scaledDenominator = denominator;
    if (estimate >= 0) {
        scaledDenominator.shiftLeft(static_cast<std::size_t>(estimate));
    } else {
        scaledNumerator.shiftLeft(static_cast<std::size_t>(-estimate));
    }
    return compare(scaledNumerator, scaledDenominator) < 0 ? estimate - 1 : estimate;
}

// The quotient of a division whose quotient is known to be below 2^53; `numerator` is left
// holding the remainder.
std::uint64_t divideShort(BigNatural& numerator, const BigNatural& denominator) {
    std::uint64_t quotient = 0;
    for (int bit = significandBits - 1; bit >= 0; --bit) {
        BigNatural part = denominator;
        part.shiftLeft(static_cast<std::size_t>(bit));
        if (compare(numerator, part) >= 0) {
            numerator.subtract(part);
            quotient |= std::uint64_t{1} << bit;
        }
    }
    return quotient;
}

// The double nearest to numerator / denominator, or nothing on a range error.
std::optional<double> nearestDouble(BigNatural numerator, BigNatural denominator) {
    // The weight of the significand's last bit; below the normal range it stays at the
    // subnormal one, so that the rounding is the one of the subnormal format.
    int lastBit =
        std::max(binaryMagnitude(numerator, denominator) - (significandBits - 1), leastExponent);
    if (lastBit >= 0) {
        denominator.shiftLeft(static_cast<std::size_t>(lastBit));
    } else {
        numerator.shiftLeft(static_cast<std::size_t>(-lastBit));
    }
    std::uint64_t significand = divideShort(numerator, denominator);
    const bool exact = numerator.isZero();
    numerator.shiftLeft(1);
    const int half = compare(numerator, denominator);
    if (half > 0 || (half == 0 && (significand & 1) != 0)) {
        ++significand;
    }
    if (significand == std::uint64_t{1} << significandBits) {
        significand >>= 1;
        ++lastBit;
    }

    constexpr std::uint64_t hiddenBit = std::uint64_t{1} << (significandBits - 1);
    if (significand < hiddenBit) {
        // Below the normal range only an exact result is in range: a rounded one underflows.
        return exact ? std::optional<double>(std::bit_cast<double>(significand)) : std::nullopt;
    }
    const int biasedExponent = lastBit + (significandBits - 1) + exponentBias;
    if (biasedExponent >= 2047) {
        return std::nullopt;
    }
    const std::uint64_t fraction = significand - hiddenBit;
    return std::bit_cast<double>(static_cast<std::uint64_t>(biasedExponent) << 52 | fraction);
}

}  // namespace

std::optional<double> decimalToDouble(std::string_view digits, std::int64_t exponent) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) {
        return 0.0;
    }
    const std::size_t last = digits.find_last_not_of('0');
    std::string significant(digits.substr(first, last + 1 - first));
    // The value lies in [10^(magnitude-1), 10^magnitude): from 10^309 on it overflows, and
    // below 10^-324 it rounds to zero.
    const std::int64_t magnitude = static_cast<std::int64_t>(digits.size() - first) + exponent;
    if (magnitude > 309 || magnitude < -323) {
        return std::nullopt;
    }
    if (significant.size() > keptDigits) {
        significant.resize(keptDigits);
        significant.push_back('1');
    }
    const std::int64_t scale = magnitude - static_cast<std::int64_t>(significant.size());

    BigNatural numerator = naturalOf(significant);
    BigNatural denominator(1);
    if (scale >= 0) {
        numerator.multiplyByPowerOfTen(static_cast<std::size_t>(scale));
    } else {
        denominator.multiplyByPowerOfTen(static_cast<std::size_t>(-scale));
    }
    return nearestDouble(std::move(numerator), std::move(denominator));
}

std::string millionthsOf(float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value) & 0x7FFFFFFFu;
    const std::uint32_t exponentField = bits >> 23;
    const std::uint32_t fraction = bits & 0x7FFFFFu;
    const std::uint64_t significand = exponentField == 0 ? fraction : fraction | 0x800000u;
    const int lastBit = exponentField == 0 ? -149 : static_cast<int>(exponentField) - 150;

    const std::uint64_t scaled = significand * 1000000u;  // below 2^44
    if (lastBit >= 0) {
        BigNatural exact(scaled);
        exact.shiftLeft(static_cast<std::size_t>(lastBit));
        return decimalText(exact);
    }
    const int dropped = -lastBit;
    if (dropped > 44) {
        return "0";  // below half a millionth
    }
    std::uint64_t rounded = scaled >> dropped;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    if (rest > half || (rest == half && (rounded & 1) != 0)) {
        ++rounded;
    }
    return decimalText(BigNatural(rounded));
}

}  // namespace saver
