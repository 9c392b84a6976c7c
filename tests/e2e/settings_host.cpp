// Plays the system's screensaver settings page for the end-to-end tests: a window of its own,
// which has the foreground, starts the screensaver and tells what the screensaver shows.
//
// settings_host preview SCREENSAVER MILLISECONDS
//   Makes a preview area in the window, starts the screensaver with /p and the area's handle,
//   lets it run for a while, tells what window the screensaver made in the area, then closes
//   the window as the settings page does, and tells how long the screensaver took to end.
// settings_host start COMMAND_LINE
//   Starts the screensaver with exactly that command line, program name included, and tells
//   about the first window it shows: its title and class, its owner (this host or none), where
//   it lies, whether it has the foreground and whether the cursor is shown there. The test then
//   ends the screensaver.
// settings_host scroll SCREENSAVER
//   Moves through the list of savers as a quick user does: eight times, 30 ms apart, makes a
//   preview area, starts the screensaver with /p and its handle, and destroys the area again
//   at once. Then tells how many message boxes the screensavers show and how many still run.
// Either way the host ends with the screensaver's exit code, after printing "exit N".
#include <windows.h>

#include <shellapi.h>  // after windows.h, whose types it uses

#include <cstdio>
#include <cstdlib>
#include <string>

#include "settings_host_process.h"

namespace {

using settings_host::areaHeight;
using settings_host::areaWidth;
using settings_host::awaitEnd;
using settings_host::countOtherProcessBoxes;
using settings_host::endMilliseconds;
using settings_host::host;
using settings_host::makeHost;
using settings_host::makeWindow;
using settings_host::pumpFor;
using settings_host::startProcess;

constexpr DWORD firstWindowMilliseconds = 15000;
constexpr DWORD foregroundMilliseconds = 2000;

// One line on the screensaver's window in the preview area, or "no saver window".
void describePreview(HWND area) {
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

int runPreview(const std::wstring& screensaver, DWORD milliseconds) {
    if (!makeHost()) {
        return 2;
    }
    const HWND area = makeWindow(host, "", WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 20, 20,
                                 areaWidth, areaHeight);
    if (area == nullptr) {
        std::fprintf(stderr, "settings_host: no preview area\n");
        return 2;
    }
    const auto handle = static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(area));
    std::printf("%lu\n", handle);
    std::fflush(stdout);
    PROCESS_INFORMATION process{};
    if (!startProcess(L"\"" + screensaver + L"\" /p " + std::to_wstring(handle), process)) {
        return 2;
    }
    pumpFor(milliseconds);
    describePreview(area);
    const DWORD closed = GetTickCount();
    DestroyWindow(host);
    const int exitCode = awaitEnd(process);
    std::printf("ended %lu ms after its host window\n",
                static_cast<unsigned long>(GetTickCount() - closed));
    return exitCode;
}

constexpr int scrollSteps = 8;

int runScroll(const std::wstring& screensaver) {
    if (!makeHost()) {
        return 2;
    }
    PROCESS_INFORMATION started[scrollSteps]{};
    for (PROCESS_INFORMATION& process : started) {
        const HWND area = makeWindow(host, "", WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 20, 20,
                                     areaWidth, areaHeight);
        const auto handle = static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(area));
        if (area == nullptr ||
            !startProcess(L"\"" + screensaver + L"\" /p " + std::to_wstring(handle), process)) {
            return 2;
        }
        pumpFor(30);
        DestroyWindow(area);
    }
    // Each screensaver has a few seconds to start and end; a box would keep its own waiting.
    HANDLE processes[scrollSteps];
    for (int i = 0; i < scrollSteps; ++i) {
        processes[i] = started[i].hProcess;
    }
    const DWORD start = GetTickCount();
    while (WaitForMultipleObjects(scrollSteps, processes, TRUE, 10) == WAIT_TIMEOUT &&
           GetTickCount() - start < endMilliseconds) {
        pumpFor(10);
    }
    const int boxes = countOtherProcessBoxes();
    int running = 0;
    DWORD worst = 0;
    for (const PROCESS_INFORMATION& process : started) {
        DWORD exitCode = 0;
        GetExitCodeProcess(process.hProcess, &exitCode);
        running += exitCode == STILL_ACTIVE ? 1 : 0;
        worst = exitCode != STILL_ACTIVE && exitCode > worst ? exitCode : worst;
    }
    std::printf("boxes %d running %d\n", boxes, running);
    std::printf("exit %lu\n", worst);
    return static_cast<int>(worst);
}

struct ShownWindow {
    DWORD process;
    HWND found;
};

BOOL CALLBACK matchProcessWindow(HWND window, LPARAM search) {
    auto* shown = reinterpret_cast<ShownWindow*>(search);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == shown->process && IsWindowVisible(window)) {
        shown->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND awaitFirstWindow(const PROCESS_INFORMATION& process) {
    ShownWindow shown{process.dwProcessId, nullptr};
    const DWORD start = GetTickCount();
    while (shown.found == nullptr && GetTickCount() - start < firstWindowMilliseconds &&
           WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        pumpFor(50);
        EnumWindows(matchProcessWindow, reinterpret_cast<LPARAM>(&shown));
    }
    return shown.found;
}

// A window that takes the foreground does so as it is shown; a moment is allowed for it.
bool takesForeground(HWND window) {
    const DWORD start = GetTickCount();
    while (GetForegroundWindow() != window && GetTickCount() - start < foregroundMilliseconds) {
        pumpFor(50);
    }
    return GetForegroundWindow() == window;
}

void describeWindow(HWND window) {
    char title[100] = {};
    GetWindowTextA(window, title, sizeof(title));
    char windowClass[100] = {};
    GetClassNameA(window, windowClass, sizeof(windowClass));
    const HWND owner = GetWindow(window, GW_OWNER);
    RECT place{};
    GetWindowRect(window, &place);
    const bool foreground = takesForeground(window);
    // The cursor's show count is that of the foreground window's input.
    CURSORINFO cursor{};
    cursor.cbSize = sizeof(cursor);
    const bool cursorShown = GetCursorInfo(&cursor) && (cursor.flags & CURSOR_SHOWING) != 0;
    std::printf("window \"%s\" class %s owner %s at %ld,%ld %ldx%ld %s cursor %s\n", title,
                windowClass,
                owner == nullptr ? "none"
                : owner == host  ? "host"
                                 : "other",
                place.left, place.top, place.right - place.left, place.bottom - place.top,
                foreground ? "foreground" : "background", cursorShown ? "shown" : "hidden");
    std::fflush(stdout);
}

int runStart(const wchar_t* commandLine) {
    if (!makeHost()) {
        return 2;
    }
    PROCESS_INFORMATION process{};
    if (!startProcess(commandLine, process)) {
        return 2;
    }
    const HWND window = awaitFirstWindow(process);
    if (window == nullptr) {
        std::printf("no window\n");
    } else {
        describeWindow(window);
    }
    return awaitEnd(process);
}

}  // namespace

// The command line is read in UTF-16, so that it reaches the screensaver as given, whatever the
// ANSI code page.
int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments != nullptr && count == 4 && std::wstring(arguments[1]) == L"preview") {
        return runPreview(arguments[2], static_cast<DWORD>(_wtoi(arguments[3])));
    }
    if (arguments != nullptr && count == 3 && std::wstring(arguments[1]) == L"start") {
        return runStart(arguments[2]);
    }
    if (arguments != nullptr && count == 3 && std::wstring(arguments[1]) == L"scroll") {
        return runScroll(arguments[2]);
    }
    std::fprintf(stderr,
                 "usage: settings_host preview SCREENSAVER MILLISECONDS\n"
                 "       settings_host start COMMAND_LINE\n"
                 "       settings_host scroll SCREENSAVER\n");
    return 2;
}
