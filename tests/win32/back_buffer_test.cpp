/*
 * Draws creatures into the real GDI back buffer of a host window, reads the pixels back and checks
 * shape, colours, clipping, the copy to the window and the release of the handles. The tests share
 * the globals world, backBuffer and creatureBrush, so the fixture resets the core's state before
 * each test and releases the drawing objects after it. Resizing the buffer also sets the scale
 * from the world's size, hence the world is set before the resize, and the larger scale of the
 * drawing tests after it.
 */
#include "back_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "flock/world.h"
#include "scripted_run.h"
#include "support/core_state.h"

namespace saver {
namespace {

using fixture::black;
using fixture::grey;
using fixture::Pixels;
using fixture::white;

// 200 x 150 has the 4 to 3 shape of the world of 1 x 0.75, so both directions give the same scale.
constexpr int bufferWidth = 200;
constexpr int bufferHeight = 150;
// Large enough that a disc (0.004 units across) is 16 pixels wide and its inside shows.
constexpr float scale = 4000.0f;

class BackBufferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture::resetCoreState();
        world.worldWidth = 1.0f;
        world.worldHeight = 0.75f;
        resizeBackBuffer(host_.handle(), bufferWidth, bufferHeight);
        createCreatureBrush();
        // Has to follow the resize, which sets this to 200 pixels a unit and would overwrite a
        // scale set earlier.
        world.pixelsPerUnit = scale;
        // The checks count whatever is not black, so each test starts from a black buffer.
        frame_.clearBackBuffer();
    }
    void TearDown() override {
        // Also runs after a test that has already released everything, so a release with no
        // handles left must be harmless and keep them null.
        releaseDrawingObjects();
        EXPECT_EQ(backBuffer.memoryDC, nullptr);
        EXPECT_EQ(backBuffer.bitmap, nullptr);
        EXPECT_EQ(creatureBrush, nullptr);
    }

    // Draws a creature whose centre lies at the given pixel position.
    void drawAtPixel(double x, double y, float stepX, float stepY) {
        // The division is done in double and narrowed last. Centres at half pixels, such as 100.5,
        // leave half a pixel of room on either side, so the rounding to float does not tip a point
        // into the next pixel.
        frame_.drawCreature(static_cast<float>(x / scale), static_cast<float>(y / scale), stepX,
                            stepY);
    }
    static Pixels buffer() {
        return fixture::readPixels(backBuffer.memoryDC, bufferWidth, bufferHeight);
    }

    // Declared before frame_, which is built from its handle: members are initialised in the order
    // of their declaration.
    fixture::HostWindow host_{bufferWidth, bufferHeight};
    BackBufferFrame frame_{host_.handle()};
};

// The first pixel that is not black walking from (x, y) by (dx, dy), and where it is.
struct Hit {
    int x;
    int y;
    COLORREF colour;
};
// A walk that meets nothing ends one step outside the picture and reports black, so the caller's
// check for white fails instead of reading beyond the pixels.
Hit firstLit(const Pixels& pixels, int x, int y, int dx, int dy) {
    while (x >= 0 && y >= 0 && x < pixels.width && y < pixels.height) {
        if (pixels.at(x, y) != black) {
            return {x, y, pixels.at(x, y)};
        }
        x += dx;
        y += dy;
    }
    return {x, y, black};
}

TEST_F(BackBufferTest, ABufferOfTheClientSizeIsSelectedAndTheScaleFollowsTheSize) {
    BITMAP bitmap{};
    ASSERT_NE(GetObjectA(backBuffer.bitmap, sizeof bitmap, &bitmap), 0);
    EXPECT_EQ(bitmap.bmWidth, bufferWidth);
    EXPECT_EQ(bitmap.bmHeight, bufferHeight);
    // GDI draws into the bitmap selected in the context, so owning a bitmap of the right size is
    // not enough.
    EXPECT_EQ(GetCurrentObject(backBuffer.memoryDC, OBJ_BITMAP), backBuffer.bitmap);
    EXPECT_EQ(backBuffer.clientRect.left, 0);
    EXPECT_EQ(backBuffer.clientRect.top, 0);
    EXPECT_EQ(backBuffer.clientRect.right, bufferWidth);
    EXPECT_EQ(backBuffer.clientRect.bottom, bufferHeight);

    // The fixture has replaced the scale by 4000, so a second resize to the same size shows that
    // it is worked out anew: 200 / 1 = 150 / 0.75 = 200.
    resizeBackBuffer(host_.handle(), bufferWidth, bufferHeight);
    EXPECT_EQ(world.pixelsPerUnit, 200.0f) << "the world of 1 x 0.75 fills 200 x 150";
}

TEST_F(BackBufferTest, ACreatureIsAGreyDiscOutlinedInWhiteWithAWhiteTail) {
    // Centre at (100.5, 80.5): the disc's square spans pixels 92 to 108 across and 72 to 88
    // down (Ellipse leaves out the right and bottom ones); heading right, the tail runs from
    // 40 pixels to the left, at row 80, into the disc.
    drawAtPixel(100.5, 80.5, 0.005f, 0.0f);
    const Pixels pixels = buffer();

    for (int y = 0; y < bufferHeight; ++y) {
        for (int x = 0; x < bufferWidth; ++x) {
            const COLORREF c = pixels.at(x, y);
            // An ASSERT, so that a wrong picture stops at its first bad pixel instead of reporting
            // up to 30000 of them.
            ASSERT_TRUE(c == black || c == white || c == grey)
                << "colour " << std::hex << c << " at " << std::dec << x << ", " << y;
            // The radius of 0.002 units is 8 pixels: 100.5 - 8 = 92.5 and 100.5 + 8 = 108.5 give
            // columns 92 to 107, and rows 72 to 87 follow likewise. A step of 0.005 is 20 pixels,
            // and the tail is two steps long, so it starts in column 60.
            const bool inDisc = x >= 92 && x < 108 && y >= 72 && y < 88;
            const bool onTail = y == 80 && x >= 60 && x < 100;
            if (!inDisc && !onTail) {
                ASSERT_EQ(c, black) << "outside the creature at " << x << ", " << y;
            }
        }
    }
    // This block of 7 x 7 keeps clear of the outline. It includes row 80, where the tail runs to
    // the centre, so grey there shows that the disc is drawn over the tail.
    for (int y = 77; y <= 83; ++y) {
        for (int x = 97; x <= 103; ++x) {
            EXPECT_EQ(pixels.at(x, y), grey) << "inside the disc at " << x << ", " << y;
        }
    }
    struct Walk {
        const char* label;
        int x, y, dx, dy;
        int nearest, farthest;  // where the outline may begin along the walk
    };
    // The walk from the left takes row 84 because in row 80 it would meet the tail at 60 first.
    // From the right, row 80 is free, as the tail ends at the centre.
    const Walk walks[] = {
        {"down the centre column", 100, 0, 0, 1, 72, 73},
        {"up the centre column", 100, bufferHeight - 1, 0, -1, 86, 87},
        {"left to right below the tail", 0, 84, 1, 0, 92, 95},
        {"right to left along the tail row", bufferWidth - 1, 80, -1, 0, 106, 107},
    };
    for (const Walk& w : walks) {
        const Hit hit = firstLit(pixels, w.x, w.y, w.dx, w.dy);
        const int along = w.dx != 0 ? hit.x : hit.y;
        EXPECT_EQ(hit.colour, white) << w.label;
        EXPECT_GE(along, w.nearest) << w.label;
        EXPECT_LE(along, w.farthest) << w.label;
    }
    // Stops at 92, where the disc's square begins and covers the rest of the tail.
    for (int x = 60; x < 92; ++x) {
        EXPECT_EQ(pixels.at(x, 80), white) << "tail at " << x;
    }
}

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// A creature drawn at a pixel centre with a step, and whether any of it is in the buffer.
struct ClipCase {
    const char* label;
    double x, y;  // centre, pixels
    float stepX, stepY;
    bool visible;
};
// At this scale a step of 0.005 makes a tail of 40 pixels, and 0.0035 one of 28 each way. Just
// beyond the right edge the disc begins at 209.5 - 8 = 201.5 and the tail stands upright in column
// 209, so both miss the last column, 199. The centre at 1.0e30 still fits a float as a world
// position, but its pixel number fits no 32-bit integer.
const ClipCase clipCases[] = {
    {"at the right edge", 199.5, 75.5, 0.005f, 0.0f, true},
    {"at the bottom edge, heading down", 100.5, 149.5, 0.0f, 0.005f, true},
    {"at the bottom right corner", 199.5, 149.5, 0.0035f, 0.0035f, true},
    {"across the left edge, heading left", 2.5, 75.5, -0.005f, 0.0f, true},
    {"across the top edge, heading up", 100.5, 0.5, 0.0f, -0.005f, true},
    {"just beyond the right edge", 209.5, 75.5, 0.0f, 0.005f, false},
    {"far outside", -4000.0, -4000.0, 0.005f, 0.0f, false},
    {"beyond the 32-bit range", 1.0e30, 75.5, 0.005f, 0.0f, false},
    {"at infinity", infinity, 75.5, 0.005f, 0.0f, false},
    {"at NaN", notANumber, notANumber, 0.005f, 0.0f, false},
    {"x NaN only, heading down", notANumber, 75.5, 0.0f, 0.005f, false},
    {"in the middle, heading down", 100.5, 75.5, 0.0f, 0.005f, true},
    {"in the middle, heading up and left", 100.5, 75.5, -0.0035f, -0.0035f, true},
};

struct LitPixels {
    int lit;
    int outside;  // of the box
};

// Counts the pixels that are not black, and those of them beyond the box's bounds.
LitPixels countLit(const Pixels& pixels, double left, double right, double top, double bottom) {
    LitPixels count{0, 0};
    for (int y = 0; y < bufferHeight; ++y) {
        for (int x = 0; x < bufferWidth; ++x) {
            if (pixels.at(x, y) == black) {
                continue;
            }
            ++count.lit;
            // Negated as a whole so that a NaN bound counts a lit pixel as outside: comparisons
            // with NaN are false, and testing for x < left and the like would let it pass.
            if (!(x >= left && x <= right && y >= top && y <= bottom)) {
                ++count.outside;
            }
        }
    }
    return count;
}

bool inBuffer(int x, int y) {
    return x >= 0 && x < bufferWidth && y >= 0 && y < bufferHeight;
}

TEST_F(BackBufferTest, DrawingIsClippedAtTheBufferEdgesAndNothingWraps) {
    for (const ClipCase& c : clipCases) {
        frame_.clearBackBuffer();
        drawAtPixel(c.x, c.y, c.stepX, c.stepY);
        const Pixels pixels = buffer();
        // The disc's square and the tail's box around its two ends, with a pixel to spare.
        const double tailX = c.x - 2.0 * scale * c.stepX;
        // The tail's free end lies two steps behind the centre: heading down from 75.5 by 20
        // pixels a step, it is at 35.5.
        const double tailY = c.y - 2.0 * scale * c.stepY;
        // The tail can lie on either side of the disc, hence the min and max. At the right edge,
        // with the centre at 199.5 and the tail's end at 159.5, the box runs from 158.5 to 208.5.
        const LitPixels count =
            countLit(pixels, std::min(c.x - 8.0, tailX) - 1.0, std::max(c.x + 8.0, tailX) + 1.0,
                     std::min(c.y - 8.0, tailY) - 1.0, std::max(c.y + 8.0, tailY) + 1.0);
        EXPECT_EQ(count.outside, 0) << c.label << ": lit pixels away from the creature";
        EXPECT_EQ(count.lit > 0, c.visible) << c.label << ": " << count.lit << " pixels lit";
        const int cx = static_cast<int>(std::floor(c.x));
        const int cy = static_cast<int>(std::floor(c.y));
        if (c.visible && inBuffer(cx, cy)) {
            EXPECT_EQ(pixels.at(cx, cy), grey) << c.label << ": the disc's centre";
        }
        const int tx = static_cast<int>(std::floor(tailX));
        const int ty = static_cast<int>(std::floor(tailY));
        if (c.visible && inBuffer(tx, ty)) {
            EXPECT_EQ(pixels.at(tx, ty), white) << c.label << ": the tail's end";
        }
    }
}

TEST_F(BackBufferTest, ClearingPaintsTheWholeBufferBlack) {
    // One creature in the middle and one at each of two opposite corners, so a clear that fell
    // short of an edge would leave lit pixels.
    drawAtPixel(100.5, 75.5, 0.005f, 0.0f);
    drawAtPixel(0.5, 0.5, 0.005f, 0.0f);
    drawAtPixel(199.5, 149.5, 0.005f, 0.0f);
    frame_.clearBackBuffer();
    const Pixels pixels = buffer();
    EXPECT_EQ(std::count(pixels.colours.begin(), pixels.colours.end(), black),
              bufferWidth * bufferHeight);
}

TEST_F(BackBufferTest, PresentingCopiesTheFrameToTheWindow) {
    drawAtPixel(100.5, 75.5, 0.005f, 0.0f);
    frame_.presentBackBuffer();
    // The window is read through its own context, not through the buffer's, so the comparison
    // fails if the copy did not arrive.
    HDC windowDC = GetDC(host_.handle());
    const Pixels shown = fixture::readPixels(windowDC, bufferWidth, bufferHeight);
    ReleaseDC(host_.handle(), windowDC);
    const Pixels drawn = buffer();
    EXPECT_EQ(shown.colours, drawn.colours);
}

TEST_F(BackBufferTest, AResizeRemakesTheBufferAndReleaseLeavesNoHandle) {
    const HDC firstDC = backBuffer.memoryDC;
    const HBITMAP firstBitmap = backBuffer.bitmap;
    // Window and buffer get the same new size, again 4 to 3, so the scale becomes 120 / 1 = 90 /
    // 0.75 = 120.
    SetWindowPos(host_.handle(), nullptr, 0, 0, 120, 90, SWP_NOMOVE | SWP_NOZORDER);
    resizeBackBuffer(host_.handle(), 120, 90);
    BITMAP bitmap{};
    ASSERT_NE(GetObjectA(backBuffer.bitmap, sizeof bitmap, &bitmap), 0);
    EXPECT_EQ(bitmap.bmWidth, 120);
    EXPECT_EQ(bitmap.bmHeight, 90);
    EXPECT_EQ(backBuffer.clientRect.right, 120);
    EXPECT_EQ(backBuffer.clientRect.bottom, 90);
    EXPECT_EQ(world.pixelsPerUnit, 120.0f);
    // GDI may give the new bitmap the value of the freed handle. The old value then names a live
    // object and says nothing about the deletion, so the check is made only when the two differ.
    // The same holds for the context below.
    if (backBuffer.bitmap != firstBitmap) {
        EXPECT_EQ(GetObjectType(firstBitmap), 0u) << "the old bitmap is deleted";
    }
    if (backBuffer.memoryDC != firstDC) {
        EXPECT_EQ(GetObjectType(firstDC), 0u) << "the old context is deleted";
    }

    releaseDrawingObjects();
    EXPECT_EQ(backBuffer.memoryDC, nullptr);
    EXPECT_EQ(backBuffer.bitmap, nullptr);
    EXPECT_EQ(creatureBrush, nullptr);

    // With every handle none, the frame's operations draw nothing: the window keeps a colour
    // that no frame has. A second release deletes nothing, not even an object made since that
    // may have been given a handle value just freed.
    constexpr COLORREF red = RGB(255, 0, 0);
    const HBRUSH redBrush = CreateSolidBrush(red);
    HDC windowDC = GetDC(host_.handle());
    const RECT client{0, 0, 120, 90};
    FillRect(windowDC, &client, redBrush);
    frame_.clearBackBuffer();
    frame_.drawCreature(0.5f, 0.5f, 0.005f, 0.0f);
    frame_.presentBackBuffer();
    const Pixels shown = fixture::readPixels(windowDC, client.right, client.bottom);
    ReleaseDC(host_.handle(), windowDC);
    // All 120 x 90 = 10800 pixels must still be red; a single one painted by the clear, the
    // creature or the copy lowers the count.
    EXPECT_EQ(std::count(shown.colours.begin(), shown.colours.end(), red),
              client.right * client.bottom)
        << "the frame's operations drew into the window";
    releaseDrawingObjects();
    // GetObjectType gives 0 for a deleted handle, so OBJ_BRUSH shows that the brush is still
    // alive.
    EXPECT_EQ(GetObjectType(redBrush), DWORD(OBJ_BRUSH)) << "the second release deleted it";
    // The brush belongs to this test and is deleted only after the check that needs it alive.
    DeleteObject(redBrush);
}

}  // namespace
}  // namespace saver
