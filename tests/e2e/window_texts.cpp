// Prints the texts of a top-level window and of its controls, one a line, once a window with the
// given caption shows, so that the end-to-end tests can read what a message box says.
// Usage: window_texts CAPTION
#include <windows.h>

#include <cstdio>

namespace {

BOOL CALLBACK printText(HWND window, LPARAM) {
    char text[1000];
    if (GetWindowTextA(window, text, sizeof(text)) > 0) {
        std::printf("%s\n", text);
    }
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_texts CAPTION\n");
        return 2;
    }
    for (int tries = 0; tries < 100; ++tries) {
        const HWND window = FindWindowA(nullptr, argv[1]);
        if (window != nullptr && IsWindowVisible(window)) {
            printText(window, 0);
            EnumChildWindows(window, printText, 0);
            return 0;
        }
        Sleep(100);
    }
    std::fprintf(stderr, "window_texts: no window \"%s\"\n", argv[1]);
    return 1;
}
