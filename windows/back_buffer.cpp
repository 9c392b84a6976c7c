// The Windows saver's drawing: each frame goes into a bitmap of the client area off screen and
// is copied to the window in one block, so that the flock moves without flicker.
#include "back_buffer.h"

#include "flock/world.h"
#include "render/pixel_mapping.h"

namespace saver {

BackBuffer backBuffer{};
HBRUSH creatureBrush = nullptr;

namespace {

constexpr COLORREF creatureGrey = RGB(0x7F, 0x7F, 0x7F);

// The context goes first, so that the bitmap is no longer selected when it is deleted.
void releaseBuffer() {
    if (backBuffer.memoryDC != nullptr) {
        DeleteDC(backBuffer.memoryDC);
        backBuffer.memoryDC = nullptr;
    }
    if (backBuffer.bitmap != nullptr) {
        DeleteObject(backBuffer.bitmap);
        backBuffer.bitmap = nullptr;
    }
}

}  // namespace

void createCreatureBrush() {
    const LOGBRUSH grey{BS_SOLID, creatureGrey, 0};
    creatureBrush = CreateBrushIndirect(&grey);
}

void resizeBackBuffer(HWND window, int width, int height) {
    world.pixelsPerUnit = scaleForClientSize(width, height);
    releaseBuffer();
    HDC windowDC = GetDC(window);
    backBuffer.memoryDC = CreateCompatibleDC(windowDC);
    GetClientRect(window, &backBuffer.clientRect);
    // Made from the window's context, because a new memory context holds a monochrome one-pixel
    // bitmap and a bitmap compatible with that would have no colours.
    backBuffer.bitmap =
        CreateCompatibleBitmap(windowDC, backBuffer.clientRect.right, backBuffer.clientRect.bottom);
    ReleaseDC(window, windowDC);
    SelectObject(backBuffer.memoryDC, backBuffer.bitmap);
}

void releaseDrawingObjects() {
    // Deleting the context first also frees the brush from it, so the brush is not selected when
    // it is deleted.
    releaseBuffer();
    if (creatureBrush != nullptr) {
        DeleteObject(creatureBrush);
        creatureBrush = nullptr;
    }
}

void BackBufferFrame::clearBackBuffer() {
    // PATCOPY paints with the selected brush, so black must be selected before the fill.
    SelectObject(backBuffer.memoryDC, GetStockObject(BLACK_BRUSH));
    PatBlt(backBuffer.memoryDC, 0, 0, backBuffer.clientRect.right, backBuffer.clientRect.bottom,
           PATCOPY);
}

void BackBufferFrame::drawCreature(float x, float y, float stepX, float stepY) {
    HDC dc = backBuffer.memoryDC;
    const CreaturePixels at = creaturePixels(x, y, stepX, stepY);
    // Clearing leaves the black brush selected, so the grey one is selected again here; Ellipse
    // fills with it.
    SelectObject(dc, creatureBrush);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveToEx(dc, at.tailStartX, at.tailStartY, nullptr);
    LineTo(dc, at.tailEndX, at.tailEndY);
    // Drawn after the tail, so the disc covers the part of the line beneath it.
    Ellipse(dc, at.bodyLeft, at.bodyTop, at.bodyRight, at.bodyBottom);
}

void BackBufferFrame::presentBackBuffer() {
    HDC windowDC = GetDC(window_);
    BitBlt(windowDC, 0, 0, backBuffer.clientRect.right, backBuffer.clientRect.bottom,
           backBuffer.memoryDC, 0, 0, SRCCOPY);
    ReleaseDC(window_, windowDC);
}

}  // namespace saver
