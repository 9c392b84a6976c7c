#include "config/parameter_set.h"

#include <gtest/gtest.h>

#include <cstring>

namespace saver {
namespace {

void setField(char (&field)[nameFieldSize], const char* bytes, std::size_t count) {
    std::memset(field, 'x', nameFieldSize);
    std::memcpy(field, bytes, count);
}

TEST(ParameterSet, DefaultsAreTheNearestSingleValuesAndAnEmptyName) {
    ParameterSet set;
    std::memset(&set, 0xAB, sizeof set);
    applyDefaultParameters(set);
    EXPECT_EQ(set.name[0], '\0');
    EXPECT_EQ(static_cast<unsigned char>(set.name[1]), 0xABu) << "bytes after the NUL are kept";
    EXPECT_EQ(set.visibilityRange, 0.07f);
    EXPECT_EQ(set.panicNumber, 3);
    EXPECT_EQ(set.consideredNumber, 5);
    EXPECT_EQ(set.crowdNumber, 6);
    EXPECT_EQ(set.rotationSpeed, 0.002f);
    EXPECT_EQ(set.normalSpeed, 0.02f);
    EXPECT_EQ(set.crowdSpeed, 0.03f);
    EXPECT_EQ(set.panicSpeed, 0.025f);
    EXPECT_EQ(set.acceleration, 0.0001f);
    EXPECT_EQ(set.deceleration, 0.0001f);
    EXPECT_EQ(set.totalNumber, 50);
}

TEST(ParameterSet, FieldsLieLittleEndianAtTheirFileOffsets) {
    ParameterSet set{};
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
    std::memset(field, 'n', sizeof field);
    EXPECT_EQ(nameLength(field), nameFieldSize);
}

}  // namespace
}  // namespace saver
