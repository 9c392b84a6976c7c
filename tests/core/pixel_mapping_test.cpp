#include "render/pixel_mapping.h"

#include <gtest/gtest.h>

#include <limits>

#include "flock/world.h"
#include "support/core_state.h"

namespace saver {
namespace {

struct PixelCase {
    const char* label;
    float pixelsPerUnit;
    double value;
    std::int32_t pixels;
};

template <std::size_t count>
void expectPixels(const PixelCase (&cases)[count]) {
    for (const PixelCase& c : cases) {
        world.pixelsPerUnit = c.pixelsPerUnit;
        EXPECT_EQ(toPixels(c.value), c.pixels) << c.label;
    }
}

TEST(ToPixels, TruncatesTheScaledValueTowardZero) {
    const PixelCase cases[] = {
        {"positive fraction", 1.0f, 12.9, 12},
        {"negative fraction", 1.0f, -0.7, 0},
        {"negative beyond one pixel", 1.0f, -1.9, -1},
        {"disc's left edge near the left wall", 1000.0f, 0.0001 - 0.002, -1},
        {"disc's right edge near the left wall", 1000.0f, 0.0001 + 0.002, 2},
        {"far corner of a full screen", 1024.0f, 0.75, 768},
        {"product formed in double", 1024.0f, double(0.1f), 102},
        {"zero scale", 0.0f, 0.5, 0},
    };
    expectPixels(cases);
}

TEST(ToPixels, GivesADefinedCoordinateForEveryValue) {
    // Creatures can fly off to any float; GDI keeps device coordinates within 27 bits and a
    // sign, so a coordinate saturates at that limit, where nothing of a buffer lies.
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const PixelCase cases[] = {
        {"just inside the limit", 1.0f, 134217727.9, pixelLimit},
        {"just beyond the limit", 1.0f, 134217728.5, pixelLimit},
        {"beyond the 32-bit range", 1024.0f, 3.0e7, pixelLimit},
        {"largest float", 1024.0f, double(std::numeric_limits<float>::max()), pixelLimit},
        {"negative beyond the 32-bit range", 1024.0f, -3.0e7, -pixelLimit},
        {"plus infinity", 1024.0f, infinity, pixelLimit},
        {"minus infinity", 1024.0f, -infinity, -pixelLimit},
        {"NaN lies off every buffer", 1024.0f, std::numeric_limits<double>::quiet_NaN(),
         -pixelLimit},
        {"infinity times a zero scale", 0.0f, infinity, -pixelLimit},
    };
    expectPixels(cases);
}

TEST(CreaturePixels, TailAndBodyBox) {
    struct Case {
        const char* label;
        float pixelsPerUnit, x, y, stepX, stepY;
        CreaturePixels pixels;
    };
    const Case cases[] = {
        // 512 - 2 x 5.12 = 501.76, 256 - 0; the box 512 +- 2.048 and 256 +- 2.048.
        {"tail to the left",
         1024.0f,
         0.5f,
         0.25f,
         0.005f,
         0.0f,
         {501, 256, 512, 256, 509, 253, 514, 258}},
        // The tail of a creature flying up starts below it: 256 + 10.24.
        {"tail downward",
         1024.0f,
         0.5f,
         0.25f,
         0.0f,
         -0.005f,
         {512, 266, 512, 256, 509, 253, 514, 258}},
        // -1.9 and 2.1 pixels at the left wall, truncated toward zero.
        {"near the left wall",
         1000.0f,
         0.0001f,
         0.5f,
         0.0f,
         0.0f,
         {0, 500, 0, 500, -1, 498, 2, 502}},
    };
    for (const Case& c : cases) {
        world.pixelsPerUnit = c.pixelsPerUnit;
        const CreaturePixels got = creaturePixels(c.x, c.y, c.stepX, c.stepY);
        const std::int32_t seen[] = {got.tailStartX, got.tailStartY, got.tailEndX,  got.tailEndY,
                                     got.bodyLeft,   got.bodyTop,    got.bodyRight, got.bodyBottom};
        const std::int32_t wanted[] = {c.pixels.tailStartX, c.pixels.tailStartY, c.pixels.tailEndX,
                                       c.pixels.tailEndY,   c.pixels.bodyLeft,   c.pixels.bodyTop,
                                       c.pixels.bodyRight,  c.pixels.bodyBottom};
        for (std::size_t i = 0; i < std::size(seen); ++i) {
            EXPECT_EQ(seen[i], wanted[i]) << c.label << ", coordinate " << i;
        }
    }
}

TEST(ScaleForClientSize, IsInitWorldsScaleAtTheCreationSize) {
    const std::int32_t sizes[][2] = {
        {800, 600}, {600, 800}, {600, 600}, {152, 112}, {1024, 768}, {112, 152}, {1, 65535},
    };
    for (const auto& size : sizes) {
        fixture::resetCoreState();
        initWorld(size[0], size[1]);
        const float created = world.pixelsPerUnit;
        EXPECT_EQ(scaleForClientSize(size[0], size[1]), created) << size[0] << " x " << size[1];
    }
}

// The far corner of the world in pixels, at the scale the rule gives for the size.
struct Corner {
    std::int32_t right;
    std::int32_t bottom;
};

Corner farCorner(std::int32_t width, std::int32_t height) {
    world.pixelsPerUnit = scaleForClientSize(width, height);
    return {toPixels(world.worldWidth), toPixels(world.worldHeight)};
}

TEST(ScaleForClientSize, MapsTheWholeWorldIntoAnotherClientSize) {
    struct Case {
        std::int32_t createdWidth, createdHeight;
        std::int32_t width, height;
        float pixelsPerUnit;
    };
    const Case cases[] = {
        {1024, 768, 800, 600, 800.0f},      // same shape, smaller
        {1024, 768, 600, 600, 600.0f},      // square: the width limits
        {1024, 768, 600, 800, 600.0f},      // portrait client, landscape world
        {1024, 768, 2000, 768, 1024.0f},    // wider: the height limits
        {600, 800, 1024, 768, 768.0f},      // landscape client, portrait world
        {600, 800, 300, 400, 400.0f},       // same portrait shape
        {600, 600, 800, 600, 600.0f},       // square world, landscape client
        {600, 600, 600, 800, 600.0f},       // square world, portrait client
        {152, 112, 304, 224, 304.0f},       // a preview doubled
        {152, 112, 1024, 768, 1024.0f},     // the world is the flatter: the width limits
        {1024, 768, 152, 112, 149.33333f},  // the client is the flatter: the height limits
        {800, 600, 0, 0, 0.0f},             // an empty client area
        {800, 600, 0, 600, 0.0f},           // no width
        {800, 600, 800, 0, 0.0f},           // no height
    };
    for (const Case& c : cases) {
        fixture::resetCoreState();
        initWorld(c.createdWidth, c.createdHeight);
        const Corner corner = farCorner(c.width, c.height);
        SCOPED_TRACE(::testing::Message()
                     << "created " << c.createdWidth << " x " << c.createdHeight << ", now "
                     << c.width << " x " << c.height);
        EXPECT_FLOAT_EQ(world.pixelsPerUnit, c.pixelsPerUnit);
        EXPECT_LE(corner.right, c.width);
        EXPECT_LE(corner.bottom, c.height);
        EXPECT_TRUE(corner.right >= c.width - 1 || corner.bottom >= c.height - 1)
            << "the world reaches one side: corner at " << corner.right << ", " << corner.bottom;
    }
}

TEST(ScaleForClientSize, ComesBackToTheCreationScaleAfterAChainOfResizes) {
    // Each scale stands in pixelsPerUnit when the next size comes, as the back buffer's resize
    // leaves it; a rule that built on the scale standing would drift away from the creation's.
    fixture::resetCoreState();
    initWorld(152, 112);
    struct Case {
        const char* label;
        std::int32_t width, height;
        float pixelsPerUnit;
    };
    const Case chain[] = {
        {"a flatter client: its 100 rows span the world's height", 400, 100, 100.0f * 152 / 112},
        {"half the creation size", 76, 56, 76.0f},
        {"a portrait client: its 100 columns span the world's width", 100, 400, 100.0f},
        {"twice the creation size", 304, 224, 304.0f},
    };
    for (const Case& c : chain) {
        world.pixelsPerUnit = scaleForClientSize(c.width, c.height);
        EXPECT_FLOAT_EQ(world.pixelsPerUnit, c.pixelsPerUnit) << c.label;
    }
    EXPECT_EQ(scaleForClientSize(152, 112), 152.0f) << "the creation size gives its scale exactly";
}

}  // namespace
}  // namespace saver
