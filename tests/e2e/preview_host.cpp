// Plays the system's screensaver settings page for the end-to-end tests: makes a window with a
// preview area, starts the screensaver with /p and the area's handle, lets it draw for a while,
// then closes the window as the settings page does and ends with the screensaver's exit code.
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: preview_host SCREENSAVER MILLISECONDS\n");
        return 2;
    }
    const HWND host =
        CreateWindowExA(0, "STATIC", "Preview host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                        areaWidth + 60, areaHeight + 80, nullptr, nullptr, nullptr, nullptr);
    const HWND area = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_WHITERECT, 20, 20,
                                      areaWidth, areaHeight, host, nullptr, nullptr, nullptr);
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
