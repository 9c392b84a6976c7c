// One saver run: the window, full screen or a preview child, its idle-time frame loop, and the
// input and deactivation that end it.
#include "saver_window.h"

#include <algorithm>
#include <bitset>
#include <cstddef>

#include "back_buffer.h"
#include "flock/frame_run.h"
#include "flock/world.h"
#include "memory_reserve.h"
#include "message_box.h"
#include "res/resource_ids.h"

namespace saver {

std::int32_t mouseMovesToIgnore = 0;

namespace {

// Set once the window of the run starts to go. Its own destruction deactivates it, and a
// deactivation that destroyed it again would recurse without end.
bool windowClosing = false;

// The keys already down, as this thread last saw them, when the window of the run was made. The
// release of such a key, such as the Enter that pressed the dialog's Preview button, is no
// input to the run and must not end it.
std::bitset<256> keysHeldAtStart;

void noteKeysHeld() {
    for (int key = 0; key < 256; ++key) {
        keysHeldAtStart.set(std::size_t(key), (GetKeyState(key) & 0x8000) != 0);
    }
}

constexpr const char* className = "screensaverwindow";
constexpr const char* windowTitle = "Screensaver";

struct WindowForm {
    DWORD style;
    DWORD extendedStyle;
    RECT rect;
};

WindowForm fullScreenForm() {
    // Not a tool window: a window manager need not focus one as it is shown (openbox does not,
    // under Wine), and no key would then reach the run.
    WindowForm form{WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_TOPMOST, RECT{}};
    // Every monitor: the desktop window's client rectangle would be the primary monitor alone.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    form.rect = {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                 top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    AdjustWindowRectEx(&form.rect, form.style, FALSE, form.extendedStyle);
    return form;
}

WindowForm previewForm(HWND parent) {
    WindowForm form{WS_CHILD | WS_DISABLED | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, RECT{}};
    GetClientRect(parent, &form.rect);
    return form;
}

LRESULT closeSaver(HWND window);

// A preview window that goes while the saver's is being made can leave the saver's window alive
// without it, or gone without a word, and the run would go on unseen for ever.
bool previewWindowGone(HWND parent) {
    return parent != nullptr && !IsWindow(parent);
}

// A preview whose window is gone, or never was one, has nobody to show anything to: the control
// panel destroys its preview window as the user moves on through the list. Nor has one whose
// window is message-only, which is never on the screen.
bool canShowPreview(HWND parent) {
    if (!IsWindow(parent)) {
        return false;
    }
    const HWND topLevel = GetAncestor(parent, GA_ROOT);
    return topLevel != nullptr && GetAncestor(topLevel, GA_PARENT) == GetDesktopWindow();
}

// What memory must keep free beside the flock and the frame's storage: the back buffer, at four
// bytes a pixel, and room for the system to show the window and draw into it.
std::size_t spareBytesForWindow(int width, int height) {
    constexpr std::size_t systemRoom = std::size_t(32) << 20;
    return std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)) * 4 + systemRoom;
}

// The run's flock is made and fitted to memory in the loop, after the window has appeared, and a
// frame is stepped a batch at a time, so that a message waits no longer than a batch.
FlockBuild flockBuild;
std::size_t spareBytes = 0;

void stepSaverRun(FrameTarget& frame) {
    restoreMemoryReserve();
    if (stepFlockBuild(flockBuild, spareBytes)) {
        stepFrameBatch(frame);
    }
}

// Never waits: a pending message is always handled first, and an empty queue means a step of
// the flock's making or of a frame.
int runMessageLoop(HWND window, HWND parent) {
    BackBufferFrame frame(window);
    MSG message;
    for (;;) {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                return static_cast<int>(message.wParam);
            }
            DispatchMessageA(&message);
        } else if (!previewWindowGone(parent)) {
            stepSaverRun(frame);
        } else if (IsWindow(window)) {
            closeSaver(window);
        } else {
            releaseDrawingObjects();
            return 0;
        }
    }
}

LRESULT startSaverRun(const CREATESTRUCTA& creation) {
    abandonFrame();
    setUpWorld(creation.cx, creation.cy);
    flockBuild = FlockBuild{};
    spareBytes = spareBytesForWindow(creation.cx, creation.cy);
    createCreatureBrush();
    mouseMovesToIgnore = 2;
    windowClosing = false;
    noteKeysHeld();
    return 0;
}

LRESULT resizeSaver(HWND window, LPARAM size) {
    // The frame in progress was drawn into the back buffer about to be made anew.
    abandonFrame();
    resizeBackBuffer(window, LOWORD(size), HIWORD(size));
    return 0;
}

LRESULT endSaverRun() {
    // The flock outlives the run, as the last frame shown left it.
    abandonFrame();
    windowClosing = true;
    releaseDrawingObjects();
    PostQuitMessage(0);
    return 0;
}

LRESULT closeSaver(HWND window) {
    if (!windowClosing) {
        windowClosing = true;
        DestroyWindow(window);
    }
    return 0;
}

LRESULT closeOnKeyRelease(HWND window, WPARAM key) {
    const std::size_t code = key & 0xFF;
    if (keysHeldAtStart.test(code)) {
        keysHeldAtStart.reset(code);
        return 0;
    }
    return closeSaver(window);
}

LRESULT countMouseMove(HWND window) {
    return mouseMovesToIgnore-- > 0 ? 0 : closeSaver(window);
}

// Only a whole wParam of 0 is a deactivation; WA_INACTIVE with the minimized flag is not.
LRESULT closeOnDeactivation(HWND window, WPARAM wParam) {
    return wParam == 0 ? closeSaver(window) : 0;
}

bool isSwallowedCommand(WPARAM command) {
    return command == SC_SCREENSAVE || command == SC_CLOSE;
}

}  // namespace

void registerSaverClass(HINSTANCE instance) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = saverWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_SAVER));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = className;
    RegisterClassExA(&windowClass);  // in a later run the first registration stays in force
}

HWND createSaverWindow(HINSTANCE instance, HWND parent) {
    const WindowForm form = parent != nullptr ? previewForm(parent) : fullScreenForm();
    return CreateWindowExA(form.extendedStyle, className, windowTitle, form.style, form.rect.left,
                           form.rect.top, form.rect.right - form.rect.left,
                           form.rect.bottom - form.rect.top, parent, nullptr, instance, nullptr);
}

int runSaver(HINSTANCE instance, HWND parent) {
    registerSaverClass(instance);
    if (parent != nullptr && !canShowPreview(parent)) {
        return 0;
    }
    HWND window = createSaverWindow(instance, parent);
    if (window == nullptr) {
        // The preview window may have gone while the saver's was being made.
        if (parent == nullptr || IsWindow(parent)) {
            showMessageBox(parent, L"CreateWindowEx() failed", L"Screensaver", MB_ICONERROR);
        }
        return 0;
    }
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    return runMessageLoop(window, parent);
}

LRESULT CALLBACK saverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return startSaverRun(*reinterpret_cast<const CREATESTRUCTA*>(lParam));
        case WM_SIZE:
            return resizeSaver(window, lParam);
        case WM_DESTROY:
            return endSaverRun();
        case WM_KEYUP:
            return closeOnKeyRelease(window, wParam);
        case WM_KEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            return closeSaver(window);
        case WM_MOUSEMOVE:
            return countMouseMove(window);
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
        case WM_NCACTIVATE:
            return closeOnDeactivation(window, wParam);
        case WM_SETCURSOR:
            return 0;  // the cursor keeps its shape
        case WM_SYSCOMMAND:
            return isSwallowedCommand(wParam) ? 0 : DefWindowProcA(window, message, wParam, lParam);
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace saver
