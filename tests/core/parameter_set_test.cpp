/*
 * Checks the defaults and byte layout of a ParameterSet, and how its fixed-size name field is
 * compared and measured. The layout tests copy the struct into a plain byte array and look at
 * given offsets, so a field with the right value in the wrong place fails too. The name tests
 * build their fields byte by byte, because a name may fill its field and then has no NUL. The
 * tests share only constant tables and can run in any order.
 */
#include "config/parameter_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace saver {
namespace {

// The filler 'x' makes whatever follows the copied bytes non-zero, so a name ends only where the
// caller's bytes hold a NUL. That NUL must be included in count ("abc\0" is 4), and count must not
// exceed nameFieldSize.
void setField(char (&field)[nameFieldSize], const char* bytes, std::size_t count) {
    std::memset(field, 'x', nameFieldSize);
    std::memcpy(field, bytes, count);
}

// The default set as the file holds it: each field's offset and its four bytes read as a
// little-endian word.
struct IntegerDefault {
    const char* label;
    std::size_t offset;
    std::uint32_t word;
};
const IntegerDefault integerDefaults[] = {
    {"panicNumber", 24, 3u},
    {"consideredNumber", 28, 5u},
    {"crowdNumber", 32, 6u},
    {"totalNumber", 60, 50u},
};

// A float's word is the single nearest its decimal default: 0.07, for instance, is 1.12 x 2^-4,
// and 1.12 x 2^23 = 9395240.96 rounds to 0x8F5C29, so the word is 0x3D8F5C29 (exponent 123).
struct FloatDefault {
    const char* label;
    std::size_t offset;
    double decimal;
    std::uint32_t word;
};
const FloatDefault floatDefaults[] = {
    {"visibilityRange", 20, 0.07, 0x3D8F5C29u}, {"rotationSpeed", 36, 0.002, 0x3B03126Fu},
    {"normalSpeed", 40, 0.02, 0x3CA3D70Au},     {"crowdSpeed", 44, 0.03, 0x3CF5C28Fu},
    {"panicSpeed", 48, 0.025, 0x3CCCCCCDu},     {"acceleration", 52, 0.0001, 0x38D1B717u},
    {"deceleration", 56, 0.0001, 0x38D1B717u},
};

std::uint32_t littleEndianWord(const unsigned char* bytes) {
    // Each byte is widened to unsigned before its shift: promoted to a signed int, a top byte of
    // 0x80 or more would not fit after moving up 24 bits.
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

// Whether no other single lies nearer `decimal` than the one of these bits.
bool isNearestSingle(std::uint32_t word, double decimal) {
    float value;
    std::memcpy(&value, &word, sizeof value);
    const double distance = std::fabs(double(value) - decimal);
    // Stepping toward 0 and toward 1 gives the neighbours below and above only for values between
    // the two, so a default outside that range would need other bounds.
    return distance <= std::fabs(double(std::nextafter(value, 0.0f)) - decimal) &&
           distance <= std::fabs(double(std::nextafter(value, 1.0f)) - decimal);
}

TEST(ParameterSet, DefaultsAreTheNearestSingleValuesAndAnEmptyName) {
    ParameterSet set;
    // A non-zero pattern beforehand exposes any listed field that the defaults leave unwritten.
    std::memset(&set, 0xAB, sizeof set);
    applyDefaultParameters(set);
    unsigned char bytes[64];
    std::memcpy(bytes, &set, sizeof bytes);
    EXPECT_EQ(bytes[0], 0u) << "an empty name";
    EXPECT_EQ(bytes[1], 0xABu) << "bytes after the NUL are kept";
    for (const IntegerDefault& field : integerDefaults) {
        EXPECT_EQ(littleEndianWord(bytes + field.offset), field.word) << field.label;
    }
    for (const FloatDefault& field : floatDefaults) {
        const std::uint32_t word = littleEndianWord(bytes + field.offset);
        EXPECT_EQ(word, field.word) << field.label << ": saw 0x" << std::hex << word;
        // Tests the table as well: a word mistyped here and in the code alike would pass the
        // comparison above.
        EXPECT_TRUE(isNearestSingle(word, field.decimal))
            << field.label << " against " << field.decimal;
    }
}

TEST(ParameterSet, FieldsLieLittleEndianAtTheirFileOffsets) {
    ParameterSet set{};
    // Four different bytes show the order: the lowest, 0x04, comes first at 60 and the highest
    // last at 63.
    set.totalNumber = 0x01020304;
    set.visibilityRange = 1.0f;  // 0x3F800000
    unsigned char bytes[64];
    std::memcpy(bytes, &set, sizeof bytes);
    EXPECT_EQ(bytes[60], 0x04);
    EXPECT_EQ(bytes[63], 0x01);
    EXPECT_EQ(bytes[22], 0x80);
    EXPECT_EQ(bytes[23], 0x3F);
}

TEST(ParameterSet, NameEquality) {
    struct Case {
        const char* label;
        const char* a;
        std::size_t aBytes;
        const char* b;
        std::size_t bBytes;
        bool equal;
    };
    // The array has 21 bytes with its terminator; passing a count of 20 leaves that out and fills
    // the field.
    const char full20[] = "ABCDEFGHIJKLMNOPQRST";
    const Case cases[] = {
        {"same name", "calm\0", 5, "calm\0", 5, true},
        {"bytes after the NUL differ", "calm\0abc", 8, "calm\0xyz", 8, true},
        {"letter case differs", "Calm\0", 5, "calm\0", 5, false},
        {"one is a prefix", "cal\0", 4, "calm\0", 5, false},
        {"both empty", "\0zz", 3, "\0yy", 3, true},
        {"20 bytes without NUL, same", full20, 20, full20, 20, true},
        {"20 bytes without NUL against 19 and NUL", full20, 20, "ABCDEFGHIJKLMNOPQRS\0", 20, false},
    };
    for (const Case& c : cases) {
        char a[nameFieldSize];
        char b[nameFieldSize];
        setField(a, c.a, c.aBytes);
        setField(b, c.b, c.bBytes);
        EXPECT_EQ(namesEqual(a, b), c.equal) << c.label;
        EXPECT_EQ(namesEqual(b, a), c.equal) << c.label << " (swapped)";
    }
}

TEST(ParameterSet, NameLengthStopsAtTheFieldEnd) {
    char field[nameFieldSize];
    setField(field, "abc\0", 4);
    EXPECT_EQ(nameLength(field), 3u);
    // With no NUL anywhere, only the field's size can end the count.
    std::memset(field, 'n', sizeof field);
    EXPECT_EQ(nameLength(field), nameFieldSize);
}

}  // namespace
}  // namespace saver
