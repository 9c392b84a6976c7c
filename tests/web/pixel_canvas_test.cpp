// The page's own drawing: tails without their last point, discs in the box that Ellipse fills,
// clipped at the picture's edges, and nothing but black, grey and white.
#include "pixel_canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "flock/world.h"

namespace saver {
namespace {

struct Pixel {
    int x, y;
};

// The picture as one letter a pixel, a row a line: '.' black, 'g' grey, 'W' white.
std::string picture(const PixelCanvas& canvas) {
    std::string text;
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            const std::uint32_t pixel = canvas.pixels[std::size_t(y * canvas.width + x)];
            text += pixel == canvasBlack   ? '.'
                    : pixel == canvasGrey  ? 'g'
                    : pixel == canvasWhite ? 'W'
                                           : '?';
        }
        text += '\n';
    }
    return text;
}

PixelCanvas blackCanvas(int width, int height) {
    PixelCanvas canvas;
    resizePixelCanvas(canvas, width, height);
    return canvas;
}

TEST(PixelCanvas, TailsLeaveOutTheirLastPointAndRoundHalvesUpward) {
    struct Case {
        const char* label;
        int startX, startY, endX, endY;
        std::vector<Pixel> white;  // every white pixel, worked out by hand
    };
    const Case cases[] = {
        {"across to the right", 2, 1, 6, 1, {{2, 1}, {3, 1}, {4, 1}, {5, 1}}},
        // y = k / 2 for k = 0 to 3: 0, 0.5, 1, 1.5, halves up: 0, 1, 1, 2.
        {"shallow down to the right", 0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        // y = 3 - k / 2: 3, 2.5, 2, 1.5, halves up: 3, 3, 2, 2.
        {"shallow up to the left", 5, 3, 1, 1, {{5, 3}, {4, 3}, {3, 2}, {2, 2}}},
        // x = 1 + k / 4: 1, 1.25, 1.5, 1.75: 1, 1, 2, 2.
        {"steep downward", 1, 0, 2, 4, {{1, 0}, {1, 1}, {2, 2}, {2, 3}}},
        {"straight up", 6, 3, 6, 0, {{6, 3}, {6, 2}, {6, 1}}},
        {"no length draws nothing", 3, 2, 3, 2, {}},
        {"in from the left edge", -2, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}}},
        {"out over the right edge", 5, 2, 12, 2, {{5, 2}, {6, 2}, {7, 2}}},
        {"wholly above the picture", -5, -1, 20, -1, {}},
        {"across from far outside",
         -100000000,
         3,
         100000000,
         3,
         {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}},
    };
    for (const Case& c : cases) {
        PixelCanvas canvas = blackCanvas(8, 4);
        PixelCanvas expected = blackCanvas(8, 4);
        for (const Pixel& p : c.white) {
            expected.pixels[std::size_t(p.y * 8 + p.x)] = canvasWhite;
        }
        drawTail(canvas, c.startX, c.startY, c.endX, c.endY);
        EXPECT_EQ(picture(canvas), picture(expected)) << c.label;
    }
}

TEST(PixelCanvas, DiscsFillTheBoxWithoutItsRightAndBottomEdge) {
    struct Case {
        const char* label;
        int left, top, right, bottom;
        std::vector<std::string> rows;  // of an 8 x 4 picture, worked out by hand
    };
    const std::vector<std::string> allBlack = {"........", "........", "........", "........"};
    const Case cases[] = {
        // A pixel is in when its centre lies in the ellipse on the box's outer edges: in a 4 x 4
        // box the corners are out, (2, 1) is in at (1.5 / 2)^2 + (0.5 / 2)^2 = 0.625.
        {"four by four", 2, 0, 6, 4, {"...WW...", "..WggW..", "..WggW..", "...WW..."}},
        // In 6 x 4 the bottom row's middle pixels have only the pixel below them outside.
        {"six by four", 1, 0, 7, 4, {"..WWWW..", ".WggggW.", ".WggggW.", "..WWWW.."}},
        {"one pixel", 3, 2, 4, 3, {"........", "........", "...W....", "........"}},
        {"two by one", 3, 2, 5, 3, {"........", "........", "...WW...", "........"}},
        {"no width", 3, 2, 3, 5, allBlack},
        {"box turned over", 5, 2, 3, 5, allBlack},
        // Only the disc's own edge is white: where the picture cuts it, the cut pixels stay grey.
        {"cut by the top left corner",
         -2,
         -2,
         2,
         2,
         {"gW......", "W.......", "........", "........"}},
        {"a box wider than any creature's", -20000, -20000, 20000, 20000, allBlack},
    };
    for (const Case& c : cases) {
        PixelCanvas canvas = blackCanvas(8, 4);
        drawDisc(canvas, c.left, c.top, c.right, c.bottom);
        std::string expected;
        for (const std::string& row : c.rows) {
            expected += row + "\n";
        }
        EXPECT_EQ(picture(canvas), expected) << c.label;
    }
}

TEST(PixelCanvas, ACreatureIsItsTailWithTheDiscOverIt) {
    // At 1024 pixels a unit the creature at 1/16 stands on pixel 64; its box is 0.0625 -+ 0.002,
    // 61.952 to 66.048, so pixels 61 to 65 both ways. Its tail runs back two steps of 4 pixels,
    // from 56; in row 64 the disc's edge is at 61 and 65, its inside from 62 to 64.
    world = World{1.0f, 1.0f, 1024.0f, 0};
    PixelCanvas canvas = blackCanvas(80, 80);
    CanvasFrame frame(canvas);
    frame.clearBackBuffer();
    frame.drawCreature(0.0625f, 0.0625f, 0.00390625f, 0.0f);
    struct Expected {
        const char* label;
        Pixel at;
        std::uint32_t colour;
    };
    const Expected expected[] = {
        {"before the tail", {55, 64}, canvasBlack},
        {"the tail's first point", {56, 64}, canvasWhite},
        {"the tail outside the box", {60, 64}, canvasWhite},
        {"the disc's left edge", {61, 64}, canvasWhite},
        {"the disc's inside over the tail", {62, 64}, canvasGrey},
        {"the disc's inside over the tail's last drawn point", {63, 64}, canvasGrey},
        {"the disc's right edge", {65, 64}, canvasWhite},
        {"right of the box", {66, 64}, canvasBlack},
        {"the disc's top edge", {63, 61}, canvasWhite},
        {"the box's corner", {61, 61}, canvasBlack},
        {"below the box", {63, 66}, canvasBlack},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(canvas.pixels[std::size_t(e.at.y * 80 + e.at.x)], e.colour) << e.label;
    }
}

TEST(PixelCanvas, ClearingMakesEveryPixelBlackAndNoAreaHoldsNoPixel) {
    PixelCanvas canvas = blackCanvas(5, 3);
    drawTail(canvas, 0, 1, 5, 1);
    CanvasFrame(canvas).clearBackBuffer();
    EXPECT_EQ(picture(canvas), ".....\n.....\n.....\n");

    resizePixelCanvas(canvas, 0, 300);
    EXPECT_EQ(canvas.pixels.size(), 0u);
    EXPECT_EQ(canvas.width, 0);
    drawTail(canvas, 0, 0, 10, 10);
    drawDisc(canvas, 0, 0, 4, 4);
    resizePixelCanvas(canvas, 300, -2);
    EXPECT_EQ(canvas.pixels.size(), 0u);
}

}  // namespace
}  // namespace saver
