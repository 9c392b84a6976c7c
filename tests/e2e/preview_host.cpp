// Plays the system's screensaver settings page for the end-to-end tests: makes a window with a
// preview area, starts the screensaver with /p and the area's handle, lets it run for a while,
// tells what window the screensaver made in the area, then closes the window as the settings
// page does and ends with the screensaver's exit code.
// Usage: preview_host SCREENSAVER MILLISECONDS
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int areaWidth = 320;
constexpr int areaHeight = 240;

void pumpFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&message);
        }
        Sleep(10);
    }
}

// One line on the screensaver's window in the preview area, or "no saver window".
void describeSaverWindow(HWND area) {
    const HWND saver = FindWindowExA(area, nullptr, "screensaverwindow", nullptr);
    if (saver == nullptr) {
        std::printf("no saver window\n");
        return;
    }
    char title[100];
    GetWindowTextA(saver, title, sizeof(title));
    RECT inArea{};
    GetClientRect(area, &inArea);
    RECT placed{};
    GetWindowRect(saver, &placed);
    MapWindowPoints(nullptr, area, reinterpret_cast<POINT*>(&placed), 2);
    DWORD saverProcess = 0;
    GetWindowThreadProcessId(saver, &saverProcess);
    const auto style = static_cast<DWORD>(GetWindowLongA(saver, GWL_STYLE));
    std::printf("saver \"%s\"%s%s%s%s%s\n", title, (style & WS_CHILD) ? " child" : "",
                (style & WS_DISABLED) ? " disabled" : "", IsWindowVisible(saver) ? " visible" : "",
                EqualRect(&placed, &inArea) ? " filling-the-area" : "",
                saverProcess != GetCurrentProcessId() ? " of-its-own-process" : "");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: preview_host SCREENSAVER MILLISECONDS\n");
        return 2;
    }
    WNDCLASSA areaClass{};
    areaClass.lpfnWndProc = DefWindowProcA;
    areaClass.hInstance = GetModuleHandleA(nullptr);
    areaClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    areaClass.lpszClassName = "preview area";
    RegisterClassA(&areaClass);
    const HWND host = CreateWindowExA(
        0, "preview area", "Preview host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 40,
        40, areaWidth + 60, areaHeight + 80, nullptr, nullptr, areaClass.hInstance, nullptr);
    const HWND area =
        CreateWindowExA(0, "preview area", "", WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 20, 20,
                        areaWidth, areaHeight, host, nullptr, areaClass.hInstance, nullptr);
    if (host == nullptr || area == nullptr) {
        std::fprintf(stderr, "preview_host: no window\n");
        return 2;
    }
    pumpFor(300);

    const auto handle = static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(area));
    std::printf("%lu\n", handle);
    std::fflush(stdout);
    std::string command = "\"" + std::string(argv[1]) + "\" /p " + std::to_string(handle);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "preview_host: cannot start %s\n", argv[1]);
        return 2;
    }
    pumpFor(static_cast<DWORD>(std::atoi(argv[2])));
    describeSaverWindow(area);

    DestroyWindow(host);
    DWORD exitCode = 2;
    if (WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process.hProcess, &exitCode);
    } else {
        std::fprintf(stderr, "preview_host: the screensaver did not end with its window\n");
        TerminateProcess(process.hProcess, 3);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::printf("exit %lu\n", exitCode);
    return static_cast<int>(exitCode);
}
