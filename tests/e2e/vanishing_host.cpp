// Plays a preview host that can show nothing, for the end-to-end tests: it starts the
// screensaver with /p and the handle of a window that is never on the screen or goes while the
// screensaver makes its own, then tells how long the screensaver ran and whether it showed a box.
//
// vanishing_host message-only SCREENSAVER
//   The handle is that of a message-only window of this process.
// vanishing_host destroyed-on-notice SCREENSAVER
//   The handle is that of a child area of this host's window, which destroys itself when it is
//   told that the screensaver's window was made in it, before that window's creation returns.
// vanishing_host destroyed-in-creation SCREENSAVER HOOK_LIBRARY
//   The handle is that of a child area of this host's window; the hook library, hooked into the
//   screensaver's thread, has this host destroy the area as the screensaver's window is made.
// Either way the host prints "ran N ms", "boxes N" and "exit N", and ends with the exit code.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "settings_host_process.h"

namespace {

using settings_host::areaHeight;
using settings_host::areaWidth;
using settings_host::makeHost;
using settings_host::makeWindow;
using settings_host::pumpFor;

HMODULE hookLibrary = nullptr;

void hookScreensaverThread(const PROCESS_INFORMATION& process) {
    const FARPROC entry = GetProcAddress(hookLibrary, "destroyParentHook");
    const auto hook = reinterpret_cast<HOOKPROC>(reinterpret_cast<void (*)()>(entry));
    if (entry == nullptr ||
        SetWindowsHookExW(WH_CBT, hook, hookLibrary, process.dwThreadId) == nullptr) {
        std::fprintf(stderr, "vanishing_host: the hook could not be set\n");
    }
}

int runWithParent(const std::wstring& screensaver, HWND parent,
                  void (*beforeStart)(const PROCESS_INFORMATION&)) {
    const auto handle = static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(parent));
    PROCESS_INFORMATION process{};
    const DWORD start = GetTickCount();
    if (parent == nullptr ||
        !settings_host::startProcess(L"\"" + screensaver + L"\" /p " + std::to_wstring(handle),
                                     process, beforeStart)) {
        return 2;
    }
    int boxes = 0;
    while (WaitForSingleObject(process.hProcess, 10) == WAIT_TIMEOUT &&
           GetTickCount() - start < settings_host::endMilliseconds) {
        pumpFor(10);
        boxes = std::max(boxes, settings_host::countOtherProcessBoxes());
    }
    std::printf("ran %lu ms\n", GetTickCount() - start);
    std::printf("boxes %d\n", boxes);
    std::fflush(stdout);
    return settings_host::awaitEnd(process);
}

int runMessageOnly(const std::wstring& screensaver) {
    const HWND parent = makeWindow(HWND_MESSAGE, "", 0, 0, 0, areaWidth, areaHeight);
    return runWithParent(screensaver, parent, nullptr);
}

WNDPROC areaProc = nullptr;

// The area goes as soon as it hears of the saver's window, within the screensaver's call that
// makes it.
LRESULT CALLBACK destroyOnChildCreated(HWND area, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PARENTNOTIFY && LOWORD(wParam) == WM_CREATE) {
        DestroyWindow(area);
        return 0;
    }
    return CallWindowProcA(areaProc, area, message, wParam, lParam);
}

int runDestroyedOnNotice(const std::wstring& screensaver) {
    if (!makeHost()) {
        return 2;
    }
    const HWND area = makeWindow(settings_host::host, "", WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE,
                                 20, 20, areaWidth, areaHeight);
    areaProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(area, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(destroyOnChildCreated)));
    return runWithParent(screensaver, area, nullptr);
}

int runDestroyedInCreation(const std::wstring& screensaver, const std::wstring& library) {
    hookLibrary = LoadLibraryW(library.c_str());
    if (hookLibrary == nullptr || !makeHost()) {
        std::fprintf(stderr, "vanishing_host: no hook library or no window\n");
        return 2;
    }
    const HWND area = makeWindow(settings_host::host, "", WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE,
                                 20, 20, areaWidth, areaHeight);
    return runWithParent(screensaver, area, hookScreensaverThread);
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments != nullptr && count == 3 && std::wstring(arguments[1]) == L"message-only") {
        return runMessageOnly(arguments[2]);
    }
    if (arguments != nullptr && count == 3 &&
        std::wstring(arguments[1]) == L"destroyed-on-notice") {
        return runDestroyedOnNotice(arguments[2]);
    }
    if (arguments != nullptr && count == 4 &&
        std::wstring(arguments[1]) == L"destroyed-in-creation") {
        return runDestroyedInCreation(arguments[2], arguments[3]);
    }
    std::fprintf(stderr,
                 "usage: vanishing_host message-only SCREENSAVER\n"
                 "       vanishing_host destroyed-on-notice SCREENSAVER\n"
                 "       vanishing_host destroyed-in-creation SCREENSAVER HOOK_LIBRARY\n");
    return 2;
}
