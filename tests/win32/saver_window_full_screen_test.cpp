// The full-screen saver window: where it lies, its class, and how its run ends.
#include "saver_window.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "flock/world.h"
#include "saver_window_fixture.h"
#include "scripted_run.h"

namespace saver {
namespace {

using fixture::expectActionEndsRun;
using fixture::expectEndedNormally;
using fixture::hostHeight;
using fixture::hostWidth;
using fixture::HostWindow;
using fixture::runScripted;
using fixture::SaverWindowTest;

TEST_F(SaverWindowTest, AFullScreenRunCoversEveryMonitorAboveEverything) {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const RECT desktop{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                       top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    const auto result = runScripted(
        nullptr, {{1, [&](HWND saver) {
                       ASSERT_NE(saver, nullptr);
                       RECT rect{};
                       GetWindowRect(saver, &rect);
                       EXPECT_TRUE(EqualRect(&rect, &desktop));
                       EXPECT_EQ(GetWindowLongA(saver, GWL_STYLE),
                                 LONG(WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
                       // Topmost, and no tool window, which a window manager need not focus.
                       const LONG extended = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
                       EXPECT_EQ(GetWindowLongA(saver, GWL_EXSTYLE) & extended, WS_EX_TOPMOST);
                       EXPECT_EQ(GetParent(saver), nullptr);
                       EXPECT_EQ(GetActiveWindow(), saver);
                       EXPECT_EQ(world.pixelsPerUnit, float(desktop.right - desktop.left));
                       SendMessageA(saver, WM_KEYDOWN, VK_SPACE, 1);
                   }}});
    expectEndedNormally(result);

    WNDCLASSEXA registered{};
    registered.cbSize = sizeof registered;
    ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "screensaverwindow", &registered));
    EXPECT_EQ(registered.style, UINT(CS_OWNDC));
    EXPECT_EQ(registered.lpfnWndProc, saverWindowProc);
    EXPECT_EQ(registered.hbrBackground, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(registered.hCursor, nullptr);
    EXPECT_EQ(registered.cbClsExtra, 0);
    EXPECT_EQ(registered.cbWndExtra, 0);
}

TEST_F(SaverWindowTest, TheClassShowsIcon102AndHasNoSmallIconOfItsOwn) {
    // Without a small icon of its own the class shows one that the system makes from the large
    // icon, and makes anew whenever the large one changes; a small icon given at registration
    // would stay as it was.
    HostWindow host(hostWidth, hostHeight);
    const HINSTANCE module = GetModuleHandleA(nullptr);
    HICON icon = nullptr;
    HICON smallBefore = nullptr;
    HICON smallAfter = nullptr;
    const auto result = runScripted(
        host.handle(),
        {{1, [&](HWND saver) {
              icon = reinterpret_cast<HICON>(GetClassLongPtrA(saver, GCLP_HICON));
              smallBefore = reinterpret_cast<HICON>(GetClassLongPtrA(saver, GCLP_HICONSM));
              SetClassLongPtrA(saver, GCLP_HICON,
                               reinterpret_cast<LONG_PTR>(LoadIconA(nullptr, IDI_QUESTION)));
              smallAfter = reinterpret_cast<HICON>(GetClassLongPtrA(saver, GCLP_HICONSM));
              SetClassLongPtrA(saver, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
              SendMessageA(saver, WM_KEYDOWN, VK_SPACE, 1);
          }}});
    expectEndedNormally(result);
    EXPECT_EQ(icon, LoadIconA(module, MAKEINTRESOURCEA(102)));
    EXPECT_NE(smallBefore, nullptr) << "the system gives every class with an icon a small one";
    EXPECT_NE(smallAfter, smallBefore) << "the small icon did not follow the large one";
}

TEST_F(SaverWindowTest, AFullScreenRunEndsOnceHoweverItsEndBegins) {
    // The full-screen window is enabled and active, so the close command would reach the
    // default procedure's handling, and destroying it deactivates it on the way.
    struct Case {
        const char* label;
        void (*act)(HWND saver);
        bool ends;
    };
    const Case cases[] = {
        {"a key", [](HWND saver) { SendMessageA(saver, WM_KEYDOWN, VK_SPACE, 1); }, true},
        {"the close message", [](HWND saver) { SendMessageA(saver, WM_CLOSE, 0, 0); }, true},
        {"another window activated", [](HWND) { HostWindow other(50, 50); }, true},
        {"destroyed from outside", [](HWND saver) { DestroyWindow(saver); }, true},
        {"the close command", [](HWND saver) { SendMessageA(saver, WM_SYSCOMMAND, SC_CLOSE, 0); },
         false},
    };
    for (const Case& c : cases) {
        expectActionEndsRun(nullptr, c.label, c.act, c.ends);
    }
}

// Where the saver window asked to lie, as its creation was seen: the window manager and Wine
// move a window of the virtual screen's size to the screen's origin whatever it asked for.
RECT requestedPlace{};

LRESULT CALLBACK recordCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        char windowClass[32] = {};
        GetClassNameA(reinterpret_cast<HWND>(wParam), windowClass, sizeof windowClass);
        if (lstrcmpA(windowClass, "screensaverwindow") == 0) {
            const CREATESTRUCTA& asked = *reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
            requestedPlace = {asked.x, asked.y, asked.x + asked.cx, asked.y + asked.cy};
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

using TwoMonitors = fixture::SaverWindowTest;

TEST_F(TwoMonitors, WithThePrimaryOnTheRightTheFullScreenWindowAsksForBoth) {
    if (std::getenv("SAVER_TEST_TWO_MONITORS") == nullptr) {
        GTEST_SKIP() << "the test command runs this on a display of two monitors";
    }
    ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 2) << "Wine was not given two monitors";
    requestedPlace = {};
    const HHOOK hook = SetWindowsHookExA(WH_CBT, recordCreation, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    const auto result = runScripted(
        nullptr, {{1, [](HWND saver) { SendMessageA(saver, WM_KEYDOWN, VK_SPACE, 1); }}});
    UnhookWindowsHookEx(hook);
    expectEndedNormally(result);
    // Two monitors of 1024 x 768, the one left of the primary from -1024 to 0.
    const RECT both{-1024, 0, 1024, 768};
    EXPECT_TRUE(EqualRect(&requestedPlace, &both))
        << "asked for " << requestedPlace.left << "," << requestedPlace.top << " to "
        << requestedPlace.right << "," << requestedPlace.bottom;
}

}  // namespace
}  // namespace saver
