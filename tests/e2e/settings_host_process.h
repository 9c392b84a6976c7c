#pragma once
// The settings page's own window and the screensaver processes it starts, shared by the modes
// of settings_host and vanishing_host.
#include <windows.h>

#include <string>

namespace settings_host {

inline constexpr int areaWidth = 320;
inline constexpr int areaHeight = 240;
inline constexpr DWORD endMilliseconds = 20000;

// The page's window, made by makeHost.
extern HWND host;

// Handles the host's messages for a while.
void pumpFor(DWORD milliseconds);

HWND makeWindow(HWND parent, const char* title, DWORD style, int left, int top, int width,
                int height);

// Makes the host window and gives it the foreground; false, with a word on stderr, when it
// cannot.
bool makeHost();

// Starts the screensaver with `commandLine`; `beforeStart`, when given, is called while the
// process is made but does not yet run.
bool startProcess(std::wstring commandLine, PROCESS_INFORMATION& process,
                  void (*beforeStart)(const PROCESS_INFORMATION&) = nullptr);

// How many message boxes of other processes are shown.
int countOtherProcessBoxes();

// Waits for the screensaver to end, handling the host's messages meanwhile; prints and returns
// its exit code.
int awaitEnd(const PROCESS_INFORMATION& process);

}  // namespace settings_host
