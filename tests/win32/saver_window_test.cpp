// The saver window's message table, tested as a table: what ends a run, what it ignores, and
// what a run keeps for the next one.
#include "saver_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "back_buffer.h"
#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "flock/world.h"
#include "saver_window_fixture.h"
#include "scripted_run.h"
#include "support/core_state.h"

namespace saver {
namespace {

using fixture::backBufferPixels;
using fixture::expectActionEndsRun;
using fixture::expectEndedNormally;
using fixture::hostHeight;
using fixture::hostWidth;
using fixture::HostWindow;
using fixture::litPixels;
using fixture::Pixels;
using fixture::runScripted;
using fixture::SaverWindowTest;

// The steps build on one another: the first keeps a picture, the second compares with it after
// more frames, and the last three each send one mouse move and follow the counter through 1, 0 and
// -1.
TEST_F(SaverWindowTest, APreviewFillsItsParentAnimatesAndEndsOnTheThirdMouseMove) {
    HostWindow host(hostWidth, hostHeight);
    Pixels early{};
    const auto result = runScripted(
        host.handle(),
        {
            {1,
             [&](HWND saver) {
                 ASSERT_NE(saver, nullptr);
                 const LONG style = GetWindowLongA(saver, GWL_STYLE);
                 // WS_DISABLED keeps real mouse and keyboard input from the preview. Messages sent
                 // straight to the window still arrive, which is how the steps below end the run.
                 const LONG wanted =
                     WS_CHILD | WS_DISABLED | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
                 EXPECT_EQ(style, wanted);
                 EXPECT_EQ(GetWindowLongA(saver, GWL_EXSTYLE), 0);
                 EXPECT_EQ(GetParent(saver), host.handle());
                 char title[32] = {};
                 GetWindowTextA(saver, title, sizeof title);
                 EXPECT_STREQ(title, "Screensaver");
                 RECT client{};
                 GetClientRect(saver, &client);
                 EXPECT_EQ(client.right, hostWidth);
                 EXPECT_EQ(client.bottom, hostHeight);
                 EXPECT_EQ(backBuffer.clientRect.right, hostWidth);
                 EXPECT_EQ(backBuffer.clientRect.bottom, hostHeight);
                 // One unit of the world spans the width: 320 pixels across, and 0.75 * 320 = 240
                 // down, the height of the host.
                 EXPECT_EQ(world.pixelsPerUnit, 320.0f);
                 EXPECT_EQ(flock.size(), 50u);
                 early = backBufferPixels();
                 EXPECT_GT(litPixels(early), 0) << "the creatures are drawn";
             }},
            {30,
             [&](HWND) {
                 const Pixels later = backBufferPixels();
                 EXPECT_GT(litPixels(later), 0);
                 EXPECT_NE(later.colours, early.colours) << "the flock moves between frames";
             }},
            {1,
             [](HWND saver) {
                 SendMessageA(saver, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
                 EXPECT_TRUE(IsWindow(saver)) << "the first mouse move is ignored";
                 EXPECT_EQ(mouseMovesToIgnore, 1);
             }},
            {1,
             [](HWND saver) {
                 // The position is the same in all three moves, so it is the number of messages
                 // that counts here, not the distance moved.
                 SendMessageA(saver, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
                 EXPECT_TRUE(IsWindow(saver)) << "the second mouse move is ignored";
                 EXPECT_EQ(mouseMovesToIgnore, 0);
             }},
            {1,
             [](HWND saver) {
                 SendMessageA(saver, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
                 EXPECT_FALSE(IsWindow(saver)) << "the third mouse move ends the run";
                 // The counter is a global and can still be read after the window is gone.
                 EXPECT_EQ(mouseMovesToIgnore, -1);
             }},
        });
    expectEndedNormally(result);
    EXPECT_TRUE(IsWindow(host.handle())) << "the parent outlives the preview";
}

// Each case gets a run of its own inside the same host, sends one message and checks whether the
// window survived it. A new message to be handled or ignored needs just one more row.
TEST_F(SaverWindowTest, InputAndDeactivationEndTheRunAsTheTableSays) {
    struct Case {
        const char* label;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool ends;
    };
    // For WM_ACTIVATE the low word tells the activation and the high word whether the window is
    // minimized, so the two deactivation rows differ only in the high word. In the key rows,
    // 0xC0000001 has the two top bits that mark a release and 0x20000001 the bit for a held Alt,
    // both with a repeat count of 1.
    const Case cases[] = {
        {"key press", WM_KEYDOWN, 'A', 1, true},
        {"key release", WM_KEYUP, 'A', LPARAM(0xC0000001u), true},
        {"left button", WM_LBUTTONDOWN, MK_LBUTTON, 0, true},
        {"right button", WM_RBUTTONDOWN, MK_RBUTTON, 0, true},
        {"middle button", WM_MBUTTONDOWN, MK_MBUTTON, 0, true},
        {"deactivation", WM_ACTIVATE, WA_INACTIVE, 0, true},
        {"deactivation while minimized", WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0, false},
        {"activation", WM_ACTIVATE, WA_ACTIVE, 0, false},
        {"application deactivated", WM_ACTIVATEAPP, FALSE, 0, true},
        {"application activated", WM_ACTIVATEAPP, TRUE, 0, false},
        {"caption deactivated", WM_NCACTIVATE, FALSE, 0, true},
        {"caption activated", WM_NCACTIVATE, TRUE, 0, false},
        {"close message", WM_CLOSE, 0, 0, true},
        {"mouse wheel", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0, false},
        {"key held with Alt", WM_SYSKEYDOWN, 'A', LPARAM(0x20000001), false},
        {"cursor shape", WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), false},
    };
    HostWindow host(hostWidth, hostHeight);
    for (const Case& c : cases) {
        expectActionEndsRun(
            host.handle(), c.label,
            [&c](HWND saver) { SendMessageA(saver, c.message, c.wParam, c.lParam); }, c.ends);
    }
}

// Sets this thread's view of one key, as the dialog's thread sees Enter after the key press
// that chose Preview.
void setKeyHeld(BYTE key, bool held) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[key] = held ? 0x80 : 0;
    SetKeyboardState(keys);
}

TEST_F(SaverWindowTest, OnlyTheReleaseOfAKeyHeldFromBeforeTheRunIsIgnored) {
    struct Case {
        const char* label;
        WPARAM released;
        int releases;
        bool ends;
    };
    const Case cases[] = {
        {"Enter, held as the run began", VK_RETURN, 1, false},
        {"Enter released again, so pressed within the run", VK_RETURN, 2, true},
        {"a key that was up as the run began", 'A', 1, true},
    };
    HostWindow host(hostWidth, hostHeight);
    for (const Case& c : cases) {
        setKeyHeld(VK_RETURN, true);
        expectActionEndsRun(
            host.handle(), c.label,
            [&c](HWND saver) {
                for (int release = 0; release < c.releases && IsWindow(saver); ++release) {
                    SendMessageA(saver, WM_KEYUP, c.released, LPARAM(0xC0000001u));
                }
            },
            c.ends);
        setKeyHeld(VK_RETURN, false);
    }
}

// Resizes the window in the middle of a run and checks the new buffer at once, then lets further
// frames be drawn into it before ending the run.
TEST_F(SaverWindowTest, ASecondSizeMessageRebuildsTheBufferAtTheNewSize) {
    HostWindow host(hostWidth, hostHeight);
    HDC firstDC = nullptr;
    HBITMAP firstBitmap = nullptr;
    const auto result = runScripted(
        host.handle(),
        {
            {1,
             [&](HWND saver) {
                 // The old handles are noted before the resize, because the globals name the new
                 // objects afterwards.
                 firstDC = backBuffer.memoryDC;
                 firstBitmap = backBuffer.bitmap;
                 // The size message is handled before this call returns, so the checks below
                 // already see the new buffer.
                 SetWindowPos(saver, nullptr, 0, 0, 160, 120, SWP_NOMOVE | SWP_NOZORDER);
                 EXPECT_EQ(world.pixelsPerUnit, 160.0f) << "the world of 1 x 0.75 fills it";
                 EXPECT_EQ(backBuffer.clientRect.right, 160);
                 EXPECT_EQ(backBuffer.clientRect.bottom, 120);
                 BITMAP bitmap{};
                 ASSERT_NE(GetObjectA(backBuffer.bitmap, sizeof bitmap, &bitmap), 0);
                 EXPECT_EQ(bitmap.bmWidth, 160);
                 EXPECT_EQ(bitmap.bmHeight, 120);
                 // The bitmap must also be selected into the context, or drawing would not reach
                 // it.
                 EXPECT_EQ(GetCurrentObject(backBuffer.memoryDC, OBJ_BITMAP), backBuffer.bitmap);
                 // The system may give a new object the value of a deleted handle. An equal value
                 // therefore proves nothing, and the old handle is tested only where the two
                 // differ.
                 if (backBuffer.bitmap != firstBitmap) {
                     EXPECT_EQ(GetObjectType(firstBitmap), 0u) << "the old bitmap is deleted";
                 }
                 if (backBuffer.memoryDC != firstDC) {
                     EXPECT_EQ(GetObjectType(firstDC), 0u) << "the old context is deleted";
                 }
             }},
            {3,
             [](HWND saver) {
                 EXPECT_GT(litPixels(backBufferPixels()), 0) << "frames go on in the new buffer";
                 SendMessageA(saver, WM_LBUTTONDOWN, MK_LBUTTON, 0);
             }},
        });
    expectEndedNormally(result);
}

// Exact comparison of floating-point values is right here, since creatures that did not move keep
// the very same numbers.
bool samePlaceAndSpeed(const Creature& a, const Creature& b) {
    return a.x == b.x && a.y == b.y && a.speed == b.speed;
}

// Each case makes two runs: the first moves 12 creatures about, the second starts with the same or
// another count while the clock stands still.
TEST_F(SaverWindowTest, ASecondRunKeepsTheCreaturesAndFollowsAChangedCount) {
    struct Case {
        const char* label;
        std::int32_t secondCount;
    };
    const Case cases[] = {{"same count", 12}, {"more creatures", 20}, {"fewer creatures", 5}};
    HostWindow host(hostWidth, hostHeight);
    for (const Case& c : cases) {
        // SetUp resets once per test, so each case has to reset for itself, or it would begin with
        // the flock of the case before. The count is set only after the reset.
        fixture::resetCoreState();
        fixture::useSteppedTicks(40);
        currentParameters.totalNumber = 12;
        auto endWithKey = [](HWND saver) { SendMessageA(saver, WM_KEYDOWN, VK_SPACE, 1); };
        expectEndedNormally(runScripted(host.handle(), {{20, endWithKey}}));
        // A copy, because the second run works on the same global flock.
        const std::vector<Creature> first(flock.begin(), flock.end());
        ASSERT_EQ(first.size(), 12u);

        // Time stands still in the second run, so its frames move no creature.
        fixture::useSteppedTicks(0);
        currentParameters.totalNumber = c.secondCount;
        expectEndedNormally(runScripted(host.handle(), {{5, endWithKey}}));
        ASSERT_EQ(flock.size(), std::size_t(c.secondCount)) << c.label;
        // Only creatures present in both runs can be compared: 12 of 20 when the count grows, 5 of
        // 12 when it shrinks. They must be the first ones in unchanged order, so growth adds at
        // the end and shrinking removes from there.
        const std::size_t kept = std::min(first.size(), flock.size());
        EXPECT_TRUE(
            std::equal(first.begin(), first.begin() + kept, flock.begin(), samePlaceAndSpeed))
            << c.label << ": the creatures of the first run stay where they were";
    }
}

}  // namespace
}  // namespace saver
