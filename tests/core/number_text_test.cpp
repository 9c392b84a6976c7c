/*
 * Pins which texts the number fields accept and what text a value is shown as. The readers take
 * the leading number of a text and give an empty result when there is none or when it is out of
 * range; the writers give six fixed decimals or a plain integer. Tables of labelled cases hold
 * most of these rules, with sameFloat comparing the float results. The dialog's length limit is
 * applied by asTheDialogReadsIt before a reader is called, not by the reader itself.
 */
#include "config/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "creatures/bit_copy.h"

namespace saver {
namespace {

// Float results are compared bit for bit, so that a zero's sign counts too.
std::string describe(std::optional<float> value) {
    if (!value) {
        return "nothing";
    }
    std::ostringstream text;
    text << std::hexfloat << *value;
    return text.str();
}

bool sameFloat(std::optional<float> a, std::optional<float> b) {
    return a.has_value() == b.has_value() &&
           (!a || bitCopy<std::uint32_t>(*a) == bitCopy<std::uint32_t>(*b));
}

constexpr float floatMax = std::numeric_limits<float>::max();
constexpr float infinity = std::numeric_limits<float>::infinity();

// An integer field's text and the number read from it, if any.
struct IntegerCase {
    const char* label;
    std::string text;
    std::optional<std::int32_t> read;
};
// An integer is optional white space, at most one sign and at least one digit; whatever follows
// the digits is ignored, so 1e5 reads as 1. Out of range gives nothing instead of a wrapped
// number: 2^32 cut to 32 bits would pass as 0. The no-break space stands in a literal of its own
// because a hex escape takes in every hex digit after it, so the 5 would become part of the
// escape.
const IntegerCase integerCases[] = {
    {"plain", "50", 50},
    {"blanks and 7", "  7", 7},
    {"all six white spaces", " \t\n\v\f\r7", 7},
    {"plus", "+3", 3},
    {"minus", "-2", -2},
    {"minus zero", "-0", 0},
    {"text after the digits", "12abc", 12},
    {"point ends the number", "1.9", 1},
    {"exponent is not read", "1e5", 1},
    {"many leading zeros", "000000000000000000000042", 42},
    {"largest", "2147483647", 2147483647},
    {"smallest", "-2147483648", std::numeric_limits<std::int32_t>::min()},
    {"one beyond the largest", "2147483648", std::nullopt},
    {"one below the smallest", "-2147483649", std::nullopt},
    {"3000000000", "3000000000", std::nullopt},
    {"2^32 does not wrap", "4294967296", std::nullopt},
    {"many digits", "99999999999999999999999999", std::nullopt},
    {"empty", "", std::nullopt},
    {"blanks only", "   ", std::nullopt},
    {"sign only", "-", std::nullopt},
    {"two signs", "+-1", std::nullopt},
    {"blank after the sign", "- 5", std::nullopt},
    {"letters", "abc", std::nullopt},
    {"no-break space is not white space",
     "\xA0"
     "5",
     std::nullopt},
};

TEST(NumberText, ReadingAnInt32Field) {
    for (const IntegerCase& c : integerCases) {
        const std::optional<std::int32_t> read = readInt32Field(c.text);
        EXPECT_EQ(read, c.read) << c.label << ": saw "
                                << (read ? std::to_string(*read) : std::string("nothing"));
    }
}

// A float field's text and the number read from it, if any.
struct FloatCase {
    const char* label;
    std::string text;
    std::optional<float> read;
};
// A decimal needs a digit before or after the point, and an e after it needs a digit of its own:
// 1e gives nothing, where strtod would settle for 1. The range is checked on the double, before
// narrowing. So 1e39 is accepted and narrows to infinity and 1e-50 to zero, while 1e400 and 1e-400
// give nothing.
const FloatCase floatCases[] = {
    {"0.5abc", "0.5abc", 0.5f},
    {"blanks and 7", "   7", 7.0f},
    {"all six white spaces", " \t\n\v\f\r7", 7.0f},
    {"1e-3", "1e-3", 0.001f},
    {".5", ".5", 0.5f},
    {"5.", "5.", 5.0f},
    {"point and exponent", "1.e2", 100.0f},
    {"upper E, plus", "2.5E+1", 25.0f},
    {"text after the exponent", "1e5x", 100000.0f},
    {"blank ends the number", "1 e5", 1.0f},
    {"second point ends it", "1.5.3", 1.5f},
    {"1,5", "1,5", 1.0f},
    {"+3", "+3", 3.0f},
    {"-2", "-2", -2.0f},
    {"minus point five", "-.5", -0.5f},
    {"minus zero keeps its sign", "-0", -0.0f},
    {"hex prefix reads the zero", "0x10", 0.0f},
    {"0.07", "0.07", 0.07f},
    {"largest float", "3.4028235e38", floatMax},
    {"beyond the float range", "3.4028236e38", infinity},
    {"1e39", "1e39", infinity},
    {"-1e39", "-1e39", -infinity},
    {"below the float range, in the double's", "1e-50", 0.0f},
    {"smallest normal double", "2.2250738585072014e-308", 0.0f},
    // The double nearest to this is exactly halfway between two floats; the narrowing then
    // rounds to even, where a direct rounding to float would have gone up.
    {"rounded twice", "1.00000005960464478", 1.0f},
    {"empty", "", std::nullopt},
    {"blanks only", "    ", std::nullopt},
    {"point only", ".", std::nullopt},
    {"sign and point", "-.", std::nullopt},
    {"point before the exponent", ".e5", std::nullopt},
    {"1e", "1e", std::nullopt},
    {"1e+", "1e+", std::nullopt},
    {"1E-", "1E-", std::nullopt},
    {"1ex", "1ex", std::nullopt},
    {"1.5e and a blank", "1.5e 3", std::nullopt},
    {"two signs", "--1", std::nullopt},
    {"blank after the sign", "- 1", std::nullopt},
    {"inf", "inf", std::nullopt},
    {"infinity", "-infinity", std::nullopt},
    {"nan", "nan", std::nullopt},
    {"1e400", "1e400", std::nullopt},
    {"1e-400", "1e-400", std::nullopt},
    {"-1e-400", "-1e-400", std::nullopt},
    {"subnormal double", "1e-310", std::nullopt},
    {"no-break space is not white space",
     "\xA0"
     "5",
     std::nullopt},
};

TEST(NumberText, ReadingAFloatField) {
    for (const FloatCase& c : floatCases) {
        const std::optional<float> read = readFloatField(c.text);
        EXPECT_TRUE(sameFloat(read, c.read))
            << c.label << ": saw " << describe(read) << ", wanted " << describe(c.read);
    }
}

TEST(NumberText, ReadingLongTexts) {
    const std::string zeros(1000, '0');
    struct Case {
        const char* label;
        std::string text;
        std::optional<float> read;
    };
    // Digits and exponent have to be weighed together, since either alone would seem out of range:
    // a 1 in decimal place 1001 is 1e-1001, and e1001 brings it back to 1. An exponent too long
    // for an integer type must not wrap; it gives nothing, unless the digits are all zero, when
    // the value is zero whatever the exponent.
    const Case cases[] = {
        {"a thousand leading zeros", zeros + "12.5", 12.5f},
        {"a thousand zeros after the point", "0." + zeros + "1e1001", 1.0f},
        {"a thousand trailing zeros", "2" + zeros + "e-1000", 2.0f},
        {"digits far beyond the double's", "0." + std::string(5000, '3'), 1.0f / 3.0f},
        {"400 digits", "1" + std::string(400, '0'), std::nullopt},
        {"400 zeros after the point", "0." + std::string(400, '0') + "1", std::nullopt},
        {"exponent with many zeros", "1e0000000000000000000000000000005", 100000.0f},
        {"huge exponent", "1e99999999999999999999", std::nullopt},
        {"huge negative exponent", "1e-99999999999999999999", std::nullopt},
        {"zero with a huge exponent", "0e99999999999999999999", 0.0f},
    };
    for (const Case& c : cases) {
        const std::optional<float> read = readFloatField(c.text);
        EXPECT_TRUE(sameFloat(read, c.read))
            << c.label << ": saw " << describe(read) << ", wanted " << describe(c.read);
    }
}

// What the dialog hands to the readers: the first characters that fit its text buffer.
std::string_view asTheDialogReadsIt(const std::string& text) {
    // One place fewer than the buffer size leaves room for a terminating null. The view points
    // into text, so the caller's string must outlive it; a shorter text passes whole.
    return std::string_view(text).substr(0, fieldTextBufferSize - 1);
}

TEST(NumberText, OnlyTheFirst99CharactersCount) {
    const std::string digitAt99 = std::string(98, '0') + "7";
    // 99 blanks push the 7 to place 100, so only blanks are left after the cut.
    const std::string digitAt100 = std::string(99, ' ') + "7";
    // 97 zeros and 1e5 make 100 characters, and the cut takes the exponent's only digit.
    const std::string exponentCut = std::string(97, '0') + "1e5";
    // 2 + 96 + 2 characters make 100. The 1 stands in decimal place 97, so the full text is
    // 1.5e-97 and the text cut before the 5 is 1e-97.
    const std::string fractionCut = "0." + std::string(96, '0') + "15";

    EXPECT_EQ(readInt32Field(asTheDialogReadsIt(digitAt99)), 7);
    EXPECT_EQ(readFloatField(asTheDialogReadsIt(digitAt99)), 7.0f);
    EXPECT_EQ(readInt32Field(asTheDialogReadsIt(digitAt100)), std::nullopt);
    EXPECT_EQ(readFloatField(asTheDialogReadsIt(digitAt100)), std::nullopt);
    EXPECT_EQ(readFloatField(exponentCut), 100000.0f);
    EXPECT_EQ(readFloatField(asTheDialogReadsIt(exponentCut)), std::nullopt)
        << "the cut leaves 1e without its digit";
    // Read as doubles, because both values would narrow to a float zero and the lost digit would
    // not show.
    EXPECT_EQ(readFieldDouble(fractionCut), 1.5e-97);
    EXPECT_EQ(readFieldDouble(asTheDialogReadsIt(fractionCut)), 1e-97);
}

TEST(NumberText, WritingAFloatField) {
    struct Case {
        const char* label;
        float value;
        const char* text;
    };
    // Decimals come from the exact binary value, rounded to six places with ties to even: 2^-7 is
    // 0.0078125 and shows 0.007812, 3 × 2^-7 is 0.0234375 and shows 0.023438. The hex literals
    // with p-21 name the two neighbouring floats around 0.0000005, which round to different sides.
    // A minus is dropped when every digit shown is zero, and for nan as well.
    const Case cases[] = {
        {"visibility range default", 0.07f, "0.070000"},
        {"rotation speed default", 0.002f, "0.002000"},
        {"normal speed default", 0.02f, "0.020000"},
        {"panic speed default", 0.025f, "0.025000"},
        {"crowd speed default", 0.03f, "0.030000"},
        {"acceleration default", 0.0001f, "0.000100"},
        {"zero", 0.0f, "0.000000"},
        {"half", 0.5f, "0.500000"},
        {"seven", 7.0f, "7.000000"},
        {"negative", -2.0f, "-2.000000"},
        {"more than six decimals", 123.456f, "123.456001"},
        {"one millionth", 1e-6f, "0.000001"},
        {"the float of 0.0000005 lies below it", 0x1.0c6f7ap-21f, "0.000000"},
        {"the next float lies above it", 0x1.0c6f7cp-21f, "0.000001"},
        {"and negative", -0x1.0c6f7cp-21f, "-0.000001"},
        {"tie rounds to even, down", 0x1p-7f, "0.007812"},
        {"tie rounds to even, up", 0x3p-7f, "0.023438"},
        {"tie with integer digits", 0x1.02p0f, "1.007812"},
        {"negative tie", -0x1p-7f, "-0.007812"},
        {"smallest subnormal", 0x1p-149f, "0.000000"},
        {"minus zero shows no sign", -0.0f, "0.000000"},
        {"tiny negative shows no sign", -1e-9f, "0.000000"},
        {"2^24", 16777216.0f, "16777216.000000"},
        {"largest float in full", floatMax, "340282346638528859811704183484516925440.000000"},
        {"smallest float in full", -floatMax, "-340282346638528859811704183484516925440.000000"},
        {"infinity", infinity, "inf"},
        {"negative infinity", -infinity, "-inf"},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), "nan"},
        {"negative not a number", -std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writeFloatField(c.value), c.text) << c.label;
    }
}

// The smallest value has no positive counterpart in 32 bits, so negating it before writing the
// digits would overflow. Each text is also read back, which ties the writer to the reader at both
// ends of the range.
TEST(NumberText, WritingAnInt32Field) {
    struct Case {
        std::int32_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {50, "50"},
        {-7, "-7"},
        {1000000, "1000000"},
        {2147483647, "2147483647"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writeInt32Field(c.value), c.text) << c.value;
        EXPECT_EQ(readInt32Field(writeInt32Field(c.value)), c.value) << c.value;
    }
}

// The texts inf, -inf and nan have no digit where a number would start, so reading them back gives
// nothing. Infinity can still come from a typed decimal such as 1e39, which narrows to it.
TEST(NumberText, NonFiniteValuesShowATextThatReadsAsNoNumber) {
    for (const float value : {infinity, -infinity, std::numeric_limits<float>::quiet_NaN()}) {
        const std::string shown = writeFloatField(value);
        EXPECT_EQ(readFloatField(shown), std::nullopt) << shown;
    }
}

}  // namespace
}  // namespace saver
