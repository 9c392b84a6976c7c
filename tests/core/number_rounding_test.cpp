/*
 * Checks decimal reading against exactly known doubles and against the C library, then checks that
 * written floats read back. For the hard cases exactProduct spells out ties and range limits digit
 * by digit and justBelow steps under them; the random cases build texts with randomDecimal or draw
 * raw float bits. sameDouble decides whether two optional results agree, and describe prints them
 * on failure. The generators have fixed seeds, so a failing round recurs on the next run.
 */
#include "config/number_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "creatures/bit_copy.h"

namespace saver {
namespace {

std::string describe(std::optional<double> value) {
    if (!value) {
        return "nothing";
    }
    std::ostringstream text;
    text << std::hexfloat << *value;
    return text.str();
}

// Compares bits rather than values, which keeps -0.0 apart from 0.0. Once both are known to be
// filled or both empty, testing a alone is enough before reading them.
bool sameDouble(std::optional<double> a, std::optional<double> b) {
    return a.has_value() == b.has_value() &&
           (!a || bitCopy<std::uint64_t>(*a) == bitCopy<std::uint64_t>(*b));
}

// factor × base^power in decimal, by schoolbook multiplication, so that the exact boundaries
// below owe nothing to the conversion under test.
std::string exactProduct(std::uint64_t factor, unsigned base, int power) {
    std::vector<unsigned> digits;  // least significant first
    for (; factor != 0; factor /= 10) {
        digits.push_back(static_cast<unsigned>(factor % 10));
    }
    // Each pass multiplies by base in place. For 25 × 5 the digits are 5, 2: 5 × 5 = 25 leaves 5
    // and carries 2, then 2 × 5 + 2 = 12 leaves 2 and carries 1, which is appended to make 125.
    for (int step = 0; step < power; ++step) {
        unsigned carry = 0;
        for (unsigned& digit : digits) {
            const unsigned product = digit * base + carry;
            digit = product % 10;
            carry = product / 10;
        }
        for (; carry != 0; carry /= 10) {
            digits.push_back(carry % 10);
        }
    }
    std::string text;
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        text.push_back(static_cast<char>('0' + *digit));
    }
    return text;
}

// The same digits less one in the last place; the products used here never end in 0.
std::string justBelow(std::string digits) {
    // Nothing is borrowed from the place before, so a last '5' becomes '4' but a last '0' would
    // become '/', which is no digit.
    --digits.back();
    return digits;
}

// Doubles carry 53 significant bits: 2^53 - 1 is the largest significand, 2^52 - 1 the largest
// subnormal one, and from 2^53 to 2^54 neighbours lie 2 apart, so odd integers there are ties.
constexpr std::uint64_t twoTo52 = std::uint64_t{1} << 52;
constexpr std::uint64_t twoTo53 = std::uint64_t{1} << 53;
constexpr std::uint64_t twoTo54 = std::uint64_t{1} << 54;

TEST(NumberRounding, HardCasesRoundToTheNearestDoubleTiesToEven) {
    const std::string zeros(1000, '0');
    // (2^53 + 1) × 5^53 × 10^-53 equals (2^53 + 1) / 2^53, that is 1 + 2^-53, halfway between 1
    // and the next double.
    const std::string onePlusHalfUlp = exactProduct(twoTo53 + 1, 5, 53);
    // The double nearest 0.1 is 0x1999999999999a × 2^-56. Doubling the significand and adding one
    // gives the midpoint to its upper neighbour in units of 2^-57, hence the factor 5^57 with
    // e-57.
    const std::string pointOneMidpoint = exactProduct(2 * 0x1999999999999aull + 1, 5, 57);
    struct Case {
        const char* label;
        std::string text;
        std::optional<double> read;
    };
    // Appending 1 while lowering the exponent by one adds a tenth of the last place, just enough
    // to leave a tie. (2^54 - 1) × 2^970 lies halfway between the largest double and 2^1024, and
    // ties-to-even takes it out of range. A subnormal result is read only when the text names it
    // exactly.
    const Case cases[] = {
        {"0.1", "0.1", 0x1.999999999999ap-4},
        {"1e23, close to a tie", "1e23", 0x1.52d02c7e14af6p+76},
        {"30 digits", "123456789012345678901234567890", 0x1.8ee90ff6c373ep+96},
        {"2^53 + 1 ties down to even", "9007199254740993", 0x1p53},
        {"2^53 + 3 ties up to even", "9007199254740995", 0x1.0000000000002p53},
        {"just above the tie", "9007199254740993.0000000000000000000001", 0x1.0000000000001p53},
        {"above the tie in the 1017th digit", "9007199254740993." + zeros + "1",
         0x1.0000000000001p53},
        {"tie with a thousand trailing zeros", "9007199254740993" + zeros + "e-1000", 0x1p53},
        {"1 + 2^-53 exactly ties down", onePlusHalfUlp + "e-53", 1.0},
        {"1 + 2^-53 and a bit", onePlusHalfUlp + "1e-54", 0x1.0000000000001p0},
        {"midpoint above 0.1 ties down", pointOneMidpoint + "e-57", 0x1.999999999999ap-4},
        {"midpoint above 0.1 and a bit", pointOneMidpoint + "1e-58", 0x1.999999999999bp-4},
        {"midpoint above 0.1 less a bit", justBelow(pointOneMidpoint) + "e-57",
         0x1.999999999999ap-4},
        {"5000 digits", "0." + std::string(5000, '1'), 0x1.c71c71c71c71cp-4},
        {"largest double", "1.7976931348623157e308", DBL_MAX},
        {"below the overflow tie", "1.7976931348623158e308", DBL_MAX},
        {"above the overflow tie", "1.7976931348623159e308", std::nullopt},
        {"largest double exactly", exactProduct(twoTo53 - 1, 2, 971), DBL_MAX},
        {"overflow tie exactly", exactProduct(twoTo54 - 1, 2, 970), std::nullopt},
        {"overflow tie less one", justBelow(exactProduct(twoTo54 - 1, 2, 970)), DBL_MAX},
        {"smallest normal double", "2.2250738585072014e-308", 0x1p-1022},
        {"rounds up to the smallest normal", "2.2250738585072012e-308", 0x1p-1022},
        {"rounds to the largest subnormal", "2.2250738585072011e-308", std::nullopt},
        {"tie below the smallest normal goes to it", exactProduct(twoTo53 - 1, 5, 1075) + "e-1075",
         0x1p-1022},
        {"less than that tie", justBelow(exactProduct(twoTo53 - 1, 5, 1075)) + "e-1075",
         std::nullopt},
        {"largest subnormal exactly", exactProduct(twoTo52 - 1, 5, 1074) + "e-1074",
         0x0.fffffffffffffp-1022},
        {"largest subnormal and a bit", exactProduct(twoTo52 - 1, 5, 1074) + "1e-1075",
         std::nullopt},
        {"smallest subnormal exactly", exactProduct(1, 5, 1074) + "e-1074", 0x1p-1074},
        {"smallest subnormal, rounded", "4.9406564584124654e-324", std::nullopt},
        {"below half the smallest subnormal", "1e-324", std::nullopt},
        {"minus zero", "-0", -0.0},
        {"minus zero with an exponent", "-0.000e-999", -0.0},
    };
    for (const Case& c : cases) {
        const std::optional<double> read = readFieldDouble(c.text);
        EXPECT_TRUE(sameDouble(read, c.read))
            << c.label << ": saw " << describe(read) << ", wanted " << describe(c.read);
    }
}

std::string randomDigits(std::mt19937& random, unsigned most) {
    std::string digits(random() % (most + 1), '0');
    for (char& digit : digits) {
        digit = static_cast<char>('0' + random() % 10);
    }
    return digits;
}

// A text of the field grammar: sign, digits with an optional point, optional exponent.
std::string randomDecimal(std::mt19937& random) {
    std::string text = random() % 4 == 0 ? "-" : "";
    const unsigned most = random() % 8 == 0 ? 90 : 20;
    std::string integer = randomDigits(random, most);
    std::string fraction = random() % 2 == 0 ? randomDigits(random, most) : "";
    // Without a digit the text would be no number, yet strtod gives 0 for it without a range
    // error, and the comparison would fail.
    if (integer.empty() && fraction.empty()) {
        integer.assign(1, '7');
    }
    text += integer;
    if (!fraction.empty() || random() % 4 == 0) {
        text.append(1, '.').append(fraction);
    }
    if (random() % 3 != 0) {
        const int exponent = static_cast<int>(random() % 721) - 360;
        text.append(1, 'e').append(std::to_string(exponent));
    }
    return text;
}

// The C library serves as a second, independent opinion; the process runs in the "C" locale.
TEST(NumberRounding, AgreesWithTheCLibraryOnRandomTexts) {
    std::mt19937 random(20240611u);
    for (int round = 0; round < 20000; ++round) {
        const std::string text = randomDecimal(random);
        // strtod sets errno on a range error but never clears it, so a value left from an earlier
        // round would count as this one's.
        errno = 0;
        const double library = std::strtod(text.c_str(), nullptr);
        // C leaves it to the library whether an inexact subnormal result sets ERANGE, and musl's
        // does not; no text here has the hundreds of digits that name a subnormal exactly, so
        // every subnormal result is an underflow.
        const bool rangeError = errno == ERANGE || std::fpclassify(library) == FP_SUBNORMAL;
        const std::optional<double> read = readFieldDouble(text);
        // Libraries that detect underflow before rounding also flag a value that rounds up to
        // the smallest normal double; it has no ordinary rounding error, so it is read here.
        if (rangeError && std::fabs(library) == DBL_MIN) {
            continue;
        }
        const std::optional<double> expected =
            rangeError ? std::nullopt : std::optional<double>(library);
        ASSERT_TRUE(sameDouble(read, expected))
            << text << ": saw " << describe(read) << ", the C library " << describe(expected);
    }
}

TEST(NumberRounding, WritesAsTheCLibraryDoesAndReadsBackAsItDoes) {
    std::mt19937 random(7u);
    for (int round = 0; round < 20000; ++round) {
        const float value = bitCopy<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(value)) {
            continue;
        }
        char library[64];
        std::snprintf(library, sizeof library, "%.6f", static_cast<double>(value));
        // printf keeps the minus of a negative value that rounds to zero, such as -1e-9; the field
        // shows none.
        const std::string expected = std::string(library) == "-0.000000" ? "0.000000" : library;
        const std::string shown = writeFloatField(value);
        ASSERT_EQ(shown, expected) << std::hexfloat << value;
        const std::optional<float> back = readFloatField(shown);
        ASSERT_TRUE(back.has_value()) << shown;
        EXPECT_EQ(*back, static_cast<float>(std::strtod(shown.c_str(), nullptr))) << shown;
    }
}

// Leaving an edit unchanged commits its text again: the value may move once, to the float
// nearest the six-decimal text, and from then on it stays.
TEST(NumberRounding, ShownValuesReadBackAndStay) {
    // The step is 2^16 + 1, so the upper and lower halves of the pattern change together, giving
    // 65536 patterns. The counter needs 64 bits: a 32-bit one would wrap and never reach the
    // bound.
    for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 65537) {
        const float value = bitCopy<float>(static_cast<std::uint32_t>(bits));
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string shown = writeFloatField(value);
        const std::optional<float> back = readFloatField(shown);
        ASSERT_TRUE(back.has_value()) << shown;
        ASSERT_EQ(writeFloatField(*back), shown) << std::hexfloat << value;
        // From 16 up floats lie at least 2^-19 apart, about 1.9e-6, so a text off by at most 5e-7
        // is still nearest to the same float.
        if (std::fabs(value) >= 16.0f) {
            ASSERT_EQ(*back, value) << shown << ": six decimals are finer than the float here";
        } else {
            // Below 16 the text may be off by 5e-7 and the float nearest to it by half of 2^-20,
            // about 4.8e-7, which together stay under 1e-6.
            ASSERT_LE(std::fabs(static_cast<double>(*back) - value), 1e-6) << shown;
        }
    }
}

}  // namespace
}  // namespace saver
