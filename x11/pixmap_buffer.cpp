// The X11 saver's drawing: each frame goes into a pixmap and is copied to the window in one
// block, with each creature's disc and tail made to match what the Windows saver draws.
#include "pixmap_buffer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "flock/world.h"
#include "render/pixel_mapping.h"

namespace saver {

namespace {

// X carries coordinates in 16 bits. A point beyond them is far outside any window, and stays
// there once it is brought to the edge of the range.
short toXCoordinate(std::int32_t pixels) {
    return static_cast<short>(std::clamp<std::int32_t>(pixels, std::numeric_limits<short>::min(),
                                                       std::numeric_limits<short>::max()));
}

bool allocateColour(Display* display, Colormap colours, unsigned short level,
                    unsigned long& pixel) {
    XColor colour{};
    colour.red = colour.green = colour.blue = level;
    colour.flags = DoRed | DoGreen | DoBlue;
    if (XAllocColor(display, colours, &colour) == 0) {
        return false;
    }
    pixel = colour.pixel;
    return true;
}

// A bold fixed-width font of about 18 pixels, as hacks show their frame rate in, else the
// server's "fixed", which every server has.
XFontStruct* loadOverlayFont(Display* display) {
    XFontStruct* font =
        XLoadQueryFont(display, "-*-courier-bold-r-normal-*-18-*-*-*-m-*-iso8859-1");
    return font != nullptr ? font : XLoadQueryFont(display, "fixed");
}

// The overlay's lines, white in a black box at the bottom left of the pixmap.
void drawOverlay(const PixmapBuffer& buffer) {
    if (buffer.overlay.empty() || buffer.font == nullptr) {
        return;
    }
    constexpr int margin = 6;
    const int lineHeight = buffer.font->ascent + buffer.font->descent;
    int widest = 0;
    for (const std::string& line : buffer.overlay) {
        widest = std::max(widest, XTextWidth(buffer.font, line.data(), int(line.size())));
    }
    const int boxHeight = lineHeight * int(buffer.overlay.size()) + 2 * margin;
    const int boxTop = buffer.height - boxHeight;
    XSetForeground(buffer.display, buffer.gc, buffer.black);
    XFillRectangle(buffer.display, buffer.pixmap, buffer.gc, 0, boxTop,
                   unsigned(widest + 2 * margin), unsigned(boxHeight));
    XSetForeground(buffer.display, buffer.gc, buffer.white);
    XSetFont(buffer.display, buffer.gc, buffer.font->fid);
    int baseline = boxTop + margin + buffer.font->ascent;
    for (const std::string& line : buffer.overlay) {
        XDrawString(buffer.display, buffer.pixmap, buffer.gc, margin, baseline, line.data(),
                    int(line.size()));
        baseline += lineHeight;
    }
}

void releasePixmap(PixmapBuffer& buffer) {
    if (buffer.pixmap != 0) {
        XFreePixmap(buffer.display, buffer.pixmap);
        buffer.pixmap = 0;
    }
}

}  // namespace

std::string makeDrawingObjects(PixmapBuffer& buffer, Display* display, Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return "the window cannot be read";
    }
    buffer.display = display;
    buffer.window = window;
    buffer.depth = unsigned(attributes.depth);
    // 0x7F7F in 16 bits per channel is 0x7F in 8: the grey of the Windows saver.
    if (!allocateColour(display, attributes.colormap, 0x0000, buffer.black) ||
        !allocateColour(display, attributes.colormap, 0x7F7F, buffer.grey) ||
        !allocateColour(display, attributes.colormap, 0xFFFF, buffer.white)) {
        return "the window's colour map has no room for black, grey and white";
    }
    XGCValues values{};
    values.graphics_exposures = False;
    values.line_width = 0;          // one-pixel lines, as the white pen draws them
    values.cap_style = CapNotLast;  // and without their last point, as LineTo leaves it out
    buffer.gc = XCreateGC(display, window, GCGraphicsExposures | GCLineWidth | GCCapStyle, &values);
    buffer.font = loadOverlayFont(display);
    return {};
}

void resizePixmapBuffer(PixmapBuffer& buffer, int width, int height) {
    world.pixelsPerUnit = scaleForClientSize(width, height);
    releasePixmap(buffer);
    buffer.width = width;
    buffer.height = height;
    if (width > 0 && height > 0) {
        buffer.pixmap = XCreatePixmap(buffer.display, buffer.window, unsigned(width),
                                      unsigned(height), buffer.depth);
    }
}

void releasePixmapBuffer(PixmapBuffer& buffer) {
    releasePixmap(buffer);
    if (buffer.gc != nullptr) {
        XFreeGC(buffer.display, buffer.gc);
        buffer.gc = nullptr;
    }
    if (buffer.font != nullptr) {
        XFreeFont(buffer.display, buffer.font);
        buffer.font = nullptr;
    }
}

void PixmapFrame::clearBackBuffer() {
    if (buffer_.pixmap == 0) {
        return;
    }
    XSetForeground(buffer_.display, buffer_.gc, buffer_.black);
    XFillRectangle(buffer_.display, buffer_.pixmap, buffer_.gc, 0, 0, unsigned(buffer_.width),
                   unsigned(buffer_.height));
}

void PixmapFrame::drawCreature(float x, float y, float stepX, float stepY) {
    if (buffer_.pixmap == 0) {
        return;
    }
    Display* display = buffer_.display;
    const CreaturePixels at = creaturePixels(x, y, stepX, stepY);
    XSetForeground(display, buffer_.gc, buffer_.white);
    XDrawLine(display, buffer_.pixmap, buffer_.gc, toXCoordinate(at.tailStartX),
              toXCoordinate(at.tailStartY), toXCoordinate(at.tailEndX), toXCoordinate(at.tailEndY));
    // Ellipse's box leaves out its right and bottom edge; an X arc's box holds both, so the arc
    // spans one pixel less than the box.
    const short left = toXCoordinate(at.bodyLeft);
    const short top = toXCoordinate(at.bodyTop);
    const int width = toXCoordinate(at.bodyRight) - left - 1;
    const int height = toXCoordinate(at.bodyBottom) - top - 1;
    if (width < 0 || height < 0) {
        return;
    }
    constexpr int fullCircle = 360 * 64;
    XSetForeground(display, buffer_.gc, buffer_.grey);
    XFillArc(display, buffer_.pixmap, buffer_.gc, left, top, unsigned(width), unsigned(height), 0,
             fullCircle);
    XSetForeground(display, buffer_.gc, buffer_.white);
    XDrawArc(display, buffer_.pixmap, buffer_.gc, left, top, unsigned(width), unsigned(height), 0,
             fullCircle);
}

void PixmapFrame::presentBackBuffer() {
    if (buffer_.pixmap == 0) {
        return;
    }
    drawOverlay(buffer_);
    XCopyArea(buffer_.display, buffer_.pixmap, buffer_.window, buffer_.gc, 0, 0,
              unsigned(buffer_.width), unsigned(buffer_.height), 0, 0);
}

}  // namespace saver
