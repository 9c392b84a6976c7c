// Drawing into the pixmap as the Windows back buffer draws: the disc in the box that Ellipse
// fills, the tail without its last point, clipping at the edges, three colours only.
#include <gtest/gtest.h>

#include <X11/Xutil.h>

#include "pixmap_buffer.h"

#include <set>
#include <string>

#include "flock/world.h"
#include "x_display.h"

namespace saver {
namespace {

struct Pixel {
    int x, y;
};

struct Box {
    int left, top, right, bottom;  // inclusive
};

class PixmapFrameTest : public fixture::XWindowTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(XWindowTest::SetUp());
        makeWindow(width, height);
        world = World{1.0f, 0.75f, float(width), 0};
        ASSERT_EQ(makeDrawingObjects(buffer, display, window), "");
        resizePixmapBuffer(buffer, width, height);
    }

    void TearDown() override {
        releasePixmapBuffer(buffer);
        XWindowTest::TearDown();
    }

    // The colour of every pixel of the pixmap, read back from the server.
    XImage* readPixmap() {
        return XGetImage(display, buffer.pixmap, 0, 0, width, height, AllPlanes, ZPixmap);
    }

    static constexpr unsigned width = 1024;
    static constexpr unsigned height = 768;
    PixmapBuffer buffer;
};

struct OneCreatureCase {
    const char* label;
    float pixelsPerUnit, x, y, stepX, stepY;
    Box box;  // of every pixel that is not black
    std::vector<Pixel> white, grey, black;
};
const OneCreatureCase oneCreatureCases[] = {
    // 0.0625 +- 0.002 at 8192 pixels a unit: 495.616 and 528.384, so Ellipse's box is 495
    // to 528 without its right edge. With no step the tail is a single last point, which
    // is left out.
    {"disc alone",
     8192.0f,
     0.0625f,
     0.0625f,
     0.0f,
     0.0f,
     {495, 495, 527, 527},
     {{495, 511}, {527, 511}, {511, 495}, {511, 527}},
     {{511, 511}, {500, 520}},
     {{494, 511}, {528, 511}, {511, 494}, {511, 528}, {496, 496}}},
    // 512 +- 2.048 gives 509 to 514, 256 +- 2.048 gives 253 to 258. The tail starts two
    // steps back, at 512 - 10.24, so at 501.
    {"tail to the left",
     1024.0f,
     0.5f,
     0.25f,
     0.005f,
     0.0f,
     {501, 253, 513, 257},
     {{501, 256}, {505, 256}, {508, 256}},
     {},
     {{500, 256}, {505, 255}, {505, 257}}},
    // The tail points up, behind a creature flying down the screen.
    {"tail up",
     1024.0f,
     0.5f,
     0.25f,
     0.0f,
     0.005f,
     {509, 245, 513, 257},
     {{512, 245}, {512, 250}},
     {},
     {{512, 244}, {511, 247}}},
    // 0.0006 +- 0.002 at 8192 is -11.47 and 21.30, truncated toward zero to -11 and 21: the
    // disc spans the columns -11 to 20, the pixmap shows those from 0 on, and nothing comes
    // round at the far side.
    {"clipped at the left edge",
     8192.0f,
     0.0006f,
     0.0625f,
     0.0f,
     0.0f,
     {0, 495, 20, 527},
     {{20, 511}},
     {},
     {{21, 511}, {1023, 511}}},
};

TEST_F(PixmapFrameTest, OneCreature) {
    for (const OneCreatureCase& c : oneCreatureCases) {
        world.pixelsPerUnit = c.pixelsPerUnit;
        PixmapFrame target(buffer);
        target.clearBackBuffer();
        target.drawCreature(c.x, c.y, c.stepX, c.stepY);
        XImage* image = readPixmap();
        ASSERT_NE(image, nullptr) << c.label;
        Box seen{int(width), int(height), -1, -1};
        std::set<unsigned long> colours;
        for (int y = 0; y < int(height); ++y) {
            for (int x = 0; x < int(width); ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                colours.insert(pixel);
                if (pixel != buffer.black) {
                    seen = {std::min(seen.left, x), std::min(seen.top, y), std::max(seen.right, x),
                            std::max(seen.bottom, y)};
                }
            }
        }
        EXPECT_EQ(seen.left, c.box.left) << c.label;
        EXPECT_EQ(seen.top, c.box.top) << c.label;
        EXPECT_EQ(seen.right, c.box.right) << c.label;
        EXPECT_EQ(seen.bottom, c.box.bottom) << c.label;
        for (const unsigned long colour : colours) {
            EXPECT_TRUE(colour == buffer.black || colour == buffer.grey || colour == buffer.white)
                << c.label << ": colour " << std::hex << colour;
        }
        const auto expectColour = [&](const std::vector<Pixel>& pixels, unsigned long colour,
                                      const char* name) {
            for (const Pixel& p : pixels) {
                EXPECT_EQ(XGetPixel(image, p.x, p.y), colour)
                    << c.label << ": (" << p.x << ", " << p.y << ") is not " << name;
            }
        };
        expectColour(c.white, buffer.white, "white");
        expectColour(c.grey, buffer.grey, "grey");
        expectColour(c.black, buffer.black, "black");
        XDestroyImage(image);
    }
}

// The frame rate's lines, as --fps shows them, are white in the bottom-left corner and nowhere
// else: the bottom 60 rows of the left 200 columns hold two lines of its 18-pixel font.
TEST_F(PixmapFrameTest, TheFrameRateIsDrawnAtTheBottomLeft) {
    buffer.overlay = {"FPS: 39.4", "Load: 1.6%"};
    PixmapFrame target(buffer);
    target.clearBackBuffer();
    target.presentBackBuffer();
    XImage* image = readPixmap();
    ASSERT_NE(image, nullptr);
    const Box corner{0, int(height) - 60, 199, int(height) - 1};
    int whiteInside = 0;
    int whiteOutside = 0;
    for (int y = 0; y < int(height); ++y) {
        for (int x = 0; x < int(width); ++x) {
            if (XGetPixel(image, x, y) == buffer.white) {
                const bool inside =
                    x >= corner.left && x <= corner.right && y >= corner.top && y <= corner.bottom;
                ++(inside ? whiteInside : whiteOutside);
            }
        }
    }
    XDestroyImage(image);
    EXPECT_GT(whiteInside, 50) << "the lines' letters";
    EXPECT_EQ(whiteOutside, 0);
}

TEST_F(PixmapFrameTest, TheGreyIsThatOfTheWindowsSaver) {
    XColor grey{};
    grey.pixel = buffer.grey;
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XQueryColor(display, attributes.colormap, &grey);
    EXPECT_EQ(grey.red >> 8, 0x7F);
    EXPECT_EQ(grey.green >> 8, 0x7F);
    EXPECT_EQ(grey.blue >> 8, 0x7F);
}

TEST_F(PixmapFrameTest, ResizingMakesThePixmapOfTheNewSizeAndScale) {
    resizePixmapBuffer(buffer, 400, 500);
    Window root;
    int x, y;
    unsigned pixmapWidth, pixmapHeight, border, depth;
    XGetGeometry(display, buffer.pixmap, &root, &x, &y, &pixmapWidth, &pixmapHeight, &border,
                 &depth);
    EXPECT_EQ(pixmapWidth, 400u);
    EXPECT_EQ(pixmapHeight, 500u);
    // The world of 1 by 0.75 made for 1024 x 768 fits a 400 x 500 window by its width.
    EXPECT_EQ(world.pixelsPerUnit, 400.0f);
}

}  // namespace
}  // namespace saver
