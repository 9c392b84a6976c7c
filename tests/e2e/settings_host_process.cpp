// The settings page's window and the screensaver processes it starts, for the modes of
// settings_host and of vanishing_host.
#include "settings_host_process.h"

#include <cstdio>
#include <string>

namespace settings_host {

HWND host = nullptr;

// Windows of other processes may send messages to the host's windows and wait for the answer, so
// the host has to pump rather than just sleep. The unsigned subtraction stays right when the tick
// count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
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

HWND makeWindow(HWND parent, const char* title, DWORD style, int left, int top, int width,
                int height) {
    WNDCLASSA areaClass{};
    // DefWindowProcA answers WM_CLOSE by destroying the window, and its children go with it.
    areaClass.lpfnWndProc = DefWindowProcA;
    areaClass.hInstance = GetModuleHandleA(nullptr);
    areaClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    areaClass.lpszClassName = "settings host";
    RegisterClassA(&areaClass);  // the second call finds the class made by the first
    return CreateWindowExA(0, "settings host", title, style, left, top, width, height, parent,
                           nullptr, areaClass.hInstance, nullptr);
}

bool makeHost() {
    host = makeWindow(nullptr, "Settings host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                      40, 40, areaWidth + 60, areaHeight + 80);
    if (host == nullptr) {
        std::fprintf(stderr, "settings_host: no window\n");
        return false;
    }
    SetForegroundWindow(host);
    // Gives the new window time to handle its first messages before a screensaver is started.
    pumpFor(300);
    return true;
}

// The screensaver runs in a job that ends it with the host, so that a test that gives up on
// the host leaves no screensaver behind.
bool startProcess(std::wstring commandLine, PROCESS_INFORMATION& process,
                  void (*beforeStart)(const PROCESS_INFORMATION&)) {
    // This handle stays open while the host runs: closing the last one would end the screensaver
    // at once. The system closes it when the host exits, however that happens.
    const HANDLE job = CreateJobObjectA(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // CreateProcessW may write into the command line, hence the string taken by value. Starting
    // suspended lets the job be assigned and beforeStart be called before the program's own code
    // runs.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                        nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "settings_host: cannot start the screensaver\n");
        return false;
    }
    AssignProcessToJobObject(job, process.hProcess);
    if (beforeStart != nullptr) {
        beforeStart(process);
    }
    ResumeThread(process.hThread);
    return true;
}

namespace {

BOOL CALLBACK countBox(HWND window, LPARAM found) {
    char windowClass[16] = {};
    GetClassNameA(window, windowClass, sizeof(windowClass));
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // #32770 is the system's dialog class, which message boxes use, so another process's visible
    // top-level dialog of that class counts too. A longer class name is cut to 15 characters and
    // still cannot match.
    if (process != GetCurrentProcessId() && IsWindowVisible(window) &&
        std::string(windowClass) == "#32770") {
        ++*reinterpret_cast<int*>(found);
    }
    return TRUE;
}

}  // namespace

int countOtherProcessBoxes() {
    int boxes = 0;
    EnumWindows(countBox, reinterpret_cast<LPARAM>(&boxes));
    return boxes;
}

// Alternates short waits with pumping, because a screensaver that sends a message to the host
// while closing would hang against a host that only waits. After endMilliseconds it is terminated.
// Both handles are closed here, so call this once per process and do not use them afterwards.
int awaitEnd(const PROCESS_INFORMATION& process) {
    DWORD exitCode = 2;
    const DWORD start = GetTickCount();
    while (WaitForSingleObject(process.hProcess, 10) == WAIT_TIMEOUT) {
        if (GetTickCount() - start > endMilliseconds) {
            std::fprintf(stderr, "settings_host: the screensaver did not end\n");
            TerminateProcess(process.hProcess, 3);
            break;
        }
        pumpFor(10);
    }
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::printf("exit %lu\n", exitCode);
    return static_cast<int>(exitCode);
}

}  // namespace settings_host
