/*
 * Runs the saver on the calling thread and acts on its window from inside its own message loop.
 * runScripted fills the shared script, starts a thread timer and calls runSaver; as that loop
 * dispatches the timer, takeNextStep compares the count of tick readings with what the next step
 * waits for and runs its action. The count grows only through readSteppedTick, so useSteppedTicks
 * has to come before a run whose steps wait for frames. Script and counters are plain globals
 * without locking, for one run at a time on one thread.
 */
#include "scripted_run.h"

#include <cstring>
#include <utility>

#include "flock/tick_counter.h"
#include "saver_window.h"

namespace saver::fixture {

namespace {

constexpr const char* hostClassName = "saver test host";
constexpr DWORD guardMilliseconds = 5000;

std::uint32_t tickStep = 0;
std::uint32_t simulatedTick = 0;
std::uint32_t readings = 0;

std::uint32_t readSteppedTick() {
    ++readings;
    simulatedTick += tickStep;
    return simulatedTick;
}

struct Script {
    HWND parent = nullptr;
    std::vector<Step> steps;
    std::size_t next = 0;
    std::uint32_t readingsAtLastStep = 0;
    DWORD lastStepTime = 0;
    bool endedByGuard = false;
    bool windowSeen = false;
};
Script script;

void CALLBACK takeNextStep(HWND, UINT, UINT_PTR, DWORD) {
    HWND saver = findSaverWindow(script.parent);
    // The guard also covers the time after the last step, so a script that leaves the window open
    // still ends. Unsigned subtraction keeps the interval right when GetTickCount wraps.
    if (saver != nullptr && GetTickCount() - script.lastStepTime > guardMilliseconds) {
        script.endedByGuard = true;
        DestroyWindow(saver);
        return;
    }
    // Frames count from the window's creation: the world's set-up reads the tick counter too,
    // and a timer that fell due meanwhile would otherwise see a buffer not yet drawn.
    if (!script.windowSeen) {
        script.windowSeen = saver != nullptr;
        script.readingsAtLastStep = readings;
        return;
    }
    if (script.next == script.steps.size()) {
        return;
    }
    const Step& step = script.steps[script.next];
    if (readings - script.readingsAtLastStep < step.frames) {
        return;
    }
    // The step is marked as taken before its action runs: an action that pumps messages can bring
    // this callback in again, and it would otherwise take the same step twice.
    ++script.next;
    script.readingsAtLastStep = readings;
    script.lastStepTime = GetTickCount();
    step.action(saver);
}

BOOL CALLBACK matchSaverClass(HWND window, LPARAM found) {
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, "screensaverwindow") == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HostWindow::HostWindow(int width, int height) {
    WNDCLASSEXA hostClass{};
    hostClass.cbSize = sizeof hostClass;
    hostClass.lpfnWndProc = DefWindowProcA;
    hostClass.hInstance = GetModuleHandleA(nullptr);
    hostClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    hostClass.lpszClassName = hostClassName;
    RegisterClassExA(&hostClass);
    window_ = CreateWindowExA(0, hostClassName, "host", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                              nullptr, nullptr, hostClass.hInstance, nullptr);
}

HostWindow::~HostWindow() {
    if (IsWindow(window_)) {
        DestroyWindow(window_);
    }
}

void useSteppedTicks(std::uint32_t millisecondsPerReading) {
    tickStep = millisecondsPerReading;
    readings = 0;
    tickCount = readSteppedTick;
}

std::uint32_t tickReadings() {
    return readings;
}

RunResult runScripted(HWND parent, std::vector<Step> steps) {
    script = Script{parent, std::move(steps), 0, readings, GetTickCount(), false, false};
    const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, takeNextStep);
    const int returned = runSaver(GetModuleHandleA(nullptr), parent);
    KillTimer(nullptr, timer);
    MSG leftOver;
    // KillTimer leaves WM_TIMER messages that are already in the queue, and one left there could
    // reach takeNextStep during the next run.
    while (PeekMessageA(&leftOver, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    }
    return {returned, script.next == script.steps.size(), script.endedByGuard};
}

HWND findSaverWindow(HWND parent) {
    if (parent != nullptr) {
        return FindWindowExA(parent, nullptr, "screensaverwindow", nullptr);
    }
    // FindWindowExA with a null parent would search the desktop's windows, other processes'
    // included, so the thread's own are enumerated instead.
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), matchSaverClass, reinterpret_cast<LPARAM>(&found));
    return found;
}

Pixels readPixels(HDC dc, int width, int height) {
    Pixels pixels{width, height, {}};
    pixels.colours.reserve(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.colours.push_back(GetPixel(dc, x, y));
        }
    }
    return pixels;
}

}  // namespace saver::fixture
