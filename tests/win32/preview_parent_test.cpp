// What a preview does when its parent is no window, or when its window cannot be made.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "message_box.h"
#include "saver_window.h"
#include "scripted_run.h"
#include "support/core_state.h"
#include "support/recorded_message_boxes.h"

namespace saver {
namespace {

using fixture::HostWindow;
using fixture::shownMessages;

class PreviewParent : public testing::Test {
  protected:
    void SetUp() override {
        fixture::resetCoreState();
        fixture::useSteppedTicks(40);
        showMessageBox = fixture::recordMessageBox;
        shownMessages.clear();
    }
    void TearDown() override { showMessageBox = MessageBoxW; }
};

TEST_F(PreviewParent, AHandleThatIsNoWindowEndsTheRunAtOnceWithoutABox) {
    // The control panel destroys its preview window as the user moves on; nobody is left to be
    // told anything.
    struct Case {
        const char* label;
        HWND parent;
    };
    const Case cases[] = {
        {"a window that is gone, as a stale preview handle", HostWindow(10, 10).handle()},
        {"the message-only parent", HWND_MESSAGE},
        {"a number that never was a window", reinterpret_cast<HWND>(UINT_PTR(12345))},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(IsWindow(c.parent)) << c.label;
        // A window made anyway would never end by itself; the harness then ends it.
        const auto result = fixture::runScripted(c.parent, {});
        EXPECT_EQ(result.returned, 0) << c.label;
        EXPECT_FALSE(result.endedByGuard) << c.label << ": a window was made";
        EXPECT_TRUE(shownMessages.empty()) << c.label << ": " << shownMessages.front().text;
    }
}

HHOOK refusal = nullptr;

// Refuses the creation of the saver's window, as the system does when it runs out of windows.
LRESULT CALLBACK refuseSaverWindow(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const auto* creation = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
        const char* name = creation->lpcs->lpszClass;
        if (!IS_INTRESOURCE(name) && std::string(name) == "screensaverwindow") {
            return 1;
        }
    }
    return CallNextHookEx(refusal, code, wParam, lParam);
}

TEST_F(PreviewParent, ACreationThatFailsUnderALiveParentIsShownOwnedByIt) {
    HostWindow host(200, 150);
    refusal = SetWindowsHookExA(WH_CBT, refuseSaverWindow, nullptr, GetCurrentThreadId());
    ASSERT_NE(refusal, nullptr);
    const int returned = runSaver(GetModuleHandleA(nullptr), host.handle());
    UnhookWindowsHookEx(refusal);
    EXPECT_EQ(returned, 0);
    ASSERT_EQ(shownMessages.size(), 1u);
    EXPECT_EQ(shownMessages[0].owner, host.handle());
    EXPECT_EQ(shownMessages[0].text, "CreateWindowEx() failed");
    EXPECT_EQ(shownMessages[0].caption, "Screensaver");
    EXPECT_EQ(shownMessages[0].type, UINT(MB_ICONERROR));
}

// Destroys the preview's parent as the saver's window is being made in it, and refuses that
// creation or lets it go on.
bool refuseAfterDestroying = false;
HHOOK parentDestroyer = nullptr;
LRESULT CALLBACK destroyParentDuringCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTA* creation = reinterpret_cast<const CBT_CREATEWNDA*>(lParam)->lpcs;
        const char* name = creation->lpszClass;
        if (!IS_INTRESOURCE(name) && std::string(name) == "screensaverwindow") {
            DestroyWindow(creation->hwndParent);
            return refuseAfterDestroying ? 1 : 0;
        }
    }
    return CallNextHookEx(parentDestroyer, code, wParam, lParam);
}

TEST_F(PreviewParent, AParentDestroyedWhileTheWindowIsMadeEndsTheRunWithoutABox) {
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "the creation fails" : "the creation goes on");
        shownMessages.clear();
        refuseAfterDestroying = refused;
        HostWindow host(200, 150);
        parentDestroyer =
            SetWindowsHookExA(WH_CBT, destroyParentDuringCreation, nullptr, GetCurrentThreadId());
        ASSERT_NE(parentDestroyer, nullptr);
        const auto result = fixture::runScripted(host.handle(), {});
        UnhookWindowsHookEx(parentDestroyer);
        ASSERT_FALSE(IsWindow(host.handle()));
        EXPECT_EQ(result.returned, 0);
        EXPECT_FALSE(result.endedByGuard) << "the run did not end by itself";
        EXPECT_TRUE(shownMessages.empty()) << shownMessages.front().text;
    }
}

}  // namespace
}  // namespace saver
