#pragma once

#include <windows.h>

namespace saver {

// The off-screen copy of the saver window's client area that each frame is drawn into.
struct BackBuffer {
    HDC memoryDC;     // compatible with the window's context, or none
    HBITMAP bitmap;   // of the client size, selected into memoryDC, or none
    RECT clientRect;  // the client area when the buffer was made; right and bottom are its size
};

extern BackBuffer backBuffer;
extern HBRUSH creatureBrush;  // solid grey, or none

void createCreatureBrush();

// Sets the pixel scale for the new client size and makes the buffer anew for it.
void resizeBackBuffer(HWND window, int width, int height);

// Deletes the buffer and the brush; every handle is none afterwards.
void releaseDrawingObjects();

void clearBackBuffer();

// A grey disc with a white outline at the position, trailing a white line two steps back.
void drawCreature(float x, float y, float stepX, float stepY);

void presentBackBuffer(HWND window);

}  // namespace saver
