// A plain Wine window for the end-to-end tests that the user works in before the screensaver
// starts: it prints a line for every key that reaches it, so that a test can tell whether a
// keystroke meant for the screensaver went to it instead. It runs until it is closed.
#include <windows.h>

#include <cstdio>

namespace {

LRESULT CALLBACK catcherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
            std::printf("%s %u\n", message == WM_KEYDOWN ? "down" : "up", unsigned(wParam));
            std::fflush(stdout);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int main() {
    WNDCLASSA catcherClass{};
    catcherClass.lpfnWndProc = catcherProc;
    catcherClass.hInstance = GetModuleHandleA(nullptr);
    catcherClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    catcherClass.lpszClassName = "key catcher";
    RegisterClassA(&catcherClass);
    const HWND window =
        CreateWindowExA(0, "key catcher", "Key catcher", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                        400, 300, nullptr, nullptr, catcherClass.hInstance, nullptr);
    if (window == nullptr) {
        return 2;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        DispatchMessageA(&message);
    }
    return 0;
}
