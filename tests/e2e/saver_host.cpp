// Runs the saver the way the system's screensaver machinery does: in the preview form inside a
// child window of a host window ("preview"), or full screen ("fullscreen"). The preview's
// place on the screen is printed, so that a screenshot can be cut to it; a key pressed in the
// host closes it, and the preview goes with it. The run uses the default parameters.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "config/parameter_set.h"
#include "flock/tick_counter.h"
#include "saver_window.h"
#include "system_clock.h"

namespace {

LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            DestroyWindow(GetAncestor(window, GA_ROOT));
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

int runPreview(HINSTANCE instance) {
    WNDCLASSEXA hostClass{};
    hostClass.cbSize = sizeof hostClass;
    hostClass.lpfnWndProc = hostProc;
    hostClass.hInstance = instance;
    hostClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    hostClass.lpszClassName = "saver host";
    RegisterClassExA(&hostClass);
    // Nearly as large as the display, so that the discs are wide enough to show their inside.
    HWND host = CreateWindowExA(0, "saver host", "Saver host", WS_POPUP | WS_VISIBLE, 12, 14, 1000,
                                740, nullptr, nullptr, instance, nullptr);
    HWND previewArea = CreateWindowExA(0, "saver host", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                       10, 10, 980, 720, host, nullptr, instance, nullptr);
    if (previewArea == nullptr) {
        return 2;
    }
    SetForegroundWindow(host);
    RECT area{};
    GetClientRect(previewArea, &area);
    MapWindowPoints(previewArea, nullptr, reinterpret_cast<POINT*>(&area), 2);
    std::printf("preview %ld %ld %ld %ld\n", area.left, area.top, area.right - area.left,
                area.bottom - area.top);
    std::fflush(stdout);
    return saver::runSaver(instance, previewArea);
}

}  // namespace

int main(int argc, char** argv) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    saver::tickCount = saver::systemTickCount;
    saver::applyDefaultParameters(saver::currentParameters);
    if (argc == 2 && std::strcmp(argv[1], "fullscreen") == 0) {
        std::printf("fullscreen\n");
        std::fflush(stdout);
        return saver::runSaver(instance, nullptr);
    }
    if (argc == 2 && std::strcmp(argv[1], "preview") == 0) {
        return runPreview(instance);
    }
    std::fprintf(stderr, "usage: saver_host preview|fullscreen\n");
    return 2;
}
