// F1 in the configuration dialog and its About button.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "about_dialog.h"
#include "config_dialog_fixture.h"
#include "modal_driver.h"
#include "res/resource_ids.h"

namespace saver {
namespace {

using fixture::ConfigDialog;
using fixture::defaultTexts;
using fixture::EditText;
using fixture::HelpCall;
using fixture::helpCalls;

// The popup structure's size as 32-bit and 64-bit Windows lay it out.
constexpr int popupStructureSize = sizeof(void*) == 4 ? 52 : 72;

// One control and the exact help text its popup must carry. For IDC_NAME the focus goes to the
// combo box's edit child, so the test asks for that window and not for the id's own.
struct HelpCase {
    const char* name;
    int id;
    const char* text;
};

const HelpCase helpCases[] = {
    {"OK", IDOK, "Exit Configure screensaver (Without saving!)."},
    {"Preview", IDC_PREVIEW, "Run screensaver fullscreen"},
    {"About", IDC_ABOUT, "View About information"},
    {"name box", IDC_NAME,
     "Here you can type a name before saving configuration. Or you can select one of the "
     "already defined configurations."},
};

// F1 on the focused control, pressed as the keyboard does it; waits for the help entry's call.
void pressF1(HWND dialog, HWND control) {
    SetForegroundWindow(dialog);
    SetFocus(control);
    fixture::pressKey(VK_F1);
    const DWORD start = GetTickCount();
    // The first recorded call ends the wait, so helpCalls must be empty on entry. After two
    // seconds the loop gives up, and a missing call shows as a failed count instead of a hang. The
    // unsigned difference survives the counter's wrap: from 0xFFFFFF00 to 0x100 it is 512.
    while (helpCalls.empty() && GetTickCount() - start < 2000) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // IsDialogMessageA translates and dispatches the messages it takes, so only the others
            // are dispatched here; doing both would deliver a key twice.
            if (!IsDialogMessageA(dialog, &message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
        Sleep(10);
    }
}

TEST_F(ConfigDialog, F1AsksTheHelpEntryForThePopupOfTheFocusedControl) {
    open();
    for (const HelpCase& row : helpCases) {
        SCOPED_TRACE(row.name);
        // Without this the previous row's call would end pressF1's wait at once and be checked
        // against this row.
        helpCalls.clear();
        const HWND control = row.id == IDC_NAME ? nameEdit() : item(row.id);
        pressF1(dialog_, control);
        ASSERT_EQ(helpCalls.size(), 1u);
        const HelpCall& call = helpCalls[0];
        RECT place{};
        // The popup is expected at the control's top left corner in screen coordinates, which is
        // what GetWindowRect returns.
        GetWindowRect(control, &place);
        EXPECT_EQ(call.caller, dialog_);
        EXPECT_EQ(call.file, nullptr);
        EXPECT_EQ(call.command, 14u);
        EXPECT_EQ(call.popup.cbStruct, popupStructureSize);
        EXPECT_EQ(call.popup.hinst, GetModuleHandleA(nullptr));
        EXPECT_EQ(call.popup.idString, 0u);
        EXPECT_EQ(call.text, row.text);
        EXPECT_EQ(call.popup.pt.x, place.left);
        EXPECT_EQ(call.popup.pt.y, place.top);
        EXPECT_EQ(call.popup.clrForeground, static_cast<COLORREF>(-1));
        EXPECT_EQ(call.popup.clrBackground, static_cast<COLORREF>(-1));
        EXPECT_EQ(call.popup.rcMargins.left, -1);
        EXPECT_EQ(call.popup.rcMargins.top, -1);
        EXPECT_EQ(call.popup.rcMargins.right, -1);
        EXPECT_EQ(call.popup.rcMargins.bottom, -1);
        EXPECT_EQ(call.popup.pszFont, nullptr);
    }
}

TEST_F(ConfigDialog, AHelpRequestWithoutAHelpTextShowsNothing) {
    open();
    // The request names an entry of the system menu, not a control. SendMessageA returns only
    // after the dialog has handled it, so the check can follow directly.
    HELPINFO request{
        sizeof(HELPINFO), HELPINFO_MENUITEM, SC_CLOSE, GetSystemMenu(dialog_, FALSE), 0, {10, 10}};
    SendMessageA(dialog_, WM_HELP, 0, reinterpret_cast<LPARAM>(&request));
    EXPECT_TRUE(helpCalls.empty());
}

TEST_F(ConfigDialog, AboutOpensOwnedByTheDialogAndReturnsToItUnchanged) {
    open();
    typeName("Kept");
    // Both are filled while About is open and checked after it has closed, since its window can no
    // longer be asked then.
    HWND owner = nullptr;
    std::string shown;
    fixture::whileModal(
        "About screensaver",
        [&](HWND about) {
            owner = GetWindow(about, GW_OWNER);
            char buffer[1000];
            GetDlgItemTextA(about, IDC_ABOUT_TEXT, buffer, sizeof(buffer));
            shown = buffer;
            // Posted, not sent, so that the key passes through About's modal loop, where the
            // dialog manager turns Escape into a cancel.
            PostMessageA(GetDlgItem(about, IDOK), WM_KEYDOWN, VK_ESCAPE, 0);
        },
        [&] {
            click(IDC_ABOUT);
            return INT_PTR{0};
        });
    EXPECT_EQ(owner, dialog_);
    EXPECT_EQ(shown, aboutText);
    EXPECT_TRUE(IsWindowEnabled(dialog_));
    EXPECT_EQ(text(IDC_NAME), "Kept");
    for (const EditText& row : defaultTexts) {
        EXPECT_EQ(text(row.id), row.text) << "edit " << row.id;
    }
    // Typing "Kept" alone must not store it; that the box still shows the name is checked above.
    EXPECT_FALSE(fileExists());
}

}  // namespace
}  // namespace saver
