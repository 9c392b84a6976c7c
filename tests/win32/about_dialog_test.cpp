/*
 * Checks the About text line by line, then opens the real dialog and works it as a user would.
 * whileModal gets the box's title, a step to run while the box is open and the call that opens it.
 * Each step closes the box at its end, since DialogBoxParamA returns only then. What a step sees
 * is copied into locals of the test and compared after the box has closed.
 */
#include "about_dialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "modal_driver.h"
#include "res/resource_ids.h"

namespace saver {
namespace {

using fixture::whileModal;

// Splits at each CR LF pair. A rest after the last pair counts as a line, but a closing pair adds
// no empty one: "a\r\nb\r\n" gives a and b. A lone CR or LF stays inside its line, where the test
// can find it.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    if (start != text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

TEST(AboutText, HasFiveLinesEachEndingInCarriageReturnAndLineFeed) {
    const std::string text = aboutText;
    // With fewer than two characters, size() - 2 would wrap round and substr would throw.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    const std::vector<std::string> lines = linesOf(text);
    // An ASSERT, because the checks below index up to lines[4].
    ASSERT_EQ(lines.size(), 5u) << text;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a stray line end in " << line;
        EXPECT_FALSE(line.empty());
    }
    EXPECT_NE(lines[1].find('@'), std::string::npos) << "no contact address: " << lines[1];
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // line begins so.
    EXPECT_EQ(lines[3].rfind("1. http", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4].rfind("2. http", 0), 0u) << lines[4];
}

struct CloseCase {
    const char* name;
    void (*close)(HWND about);
    INT_PTR result;
};

// The keys are posted to the OK button, not sent: the dialog's own message loop must fetch them,
// for it is there that Enter becomes IDOK and Escape IDCANCEL. SC_CLOSE turns into WM_CLOSE, which
// a dialog answers as a cancel.
const CloseCase closeCases[] = {
    {"OK button", [](HWND about) { SendDlgItemMessageA(about, IDOK, BM_CLICK, 0, 0); }, IDOK},
    {"Enter", [](HWND about) { PostMessageA(GetDlgItem(about, IDOK), WM_KEYDOWN, VK_RETURN, 0); },
     IDOK},
    {"Escape", [](HWND about) { PostMessageA(GetDlgItem(about, IDOK), WM_KEYDOWN, VK_ESCAPE, 0); },
     IDCANCEL},
    {"close box", [](HWND about) { PostMessageA(about, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
};

TEST(AboutBox, ShowsTheTextWithFocusOnOkAndClosesEveryWay) {
    for (const CloseCase& row : closeCases) {
        SCOPED_TRACE(row.name);
        std::string shown;
        HWND focused = nullptr;
        HWND okButton = nullptr;
        const INT_PTR result = whileModal(
            "About screensaver",
            [&](HWND about) {
                char text[1000];
                GetDlgItemTextA(about, IDC_ABOUT_TEXT, text, sizeof(text));
                shown = text;
                // GetFocus knows only the calling thread's windows, so the step has to run on the
                // thread that owns the box.
                focused = GetFocus();
                okButton = GetDlgItem(about, IDOK);
                // Comes last, because the sent click acts before it returns, and the text and
                // focus must be read while the box is still open.
                row.close(about);
            },
            [] {
                return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ABOUT),
                                       nullptr, aboutDialogProc, 0);
            });
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(shown, aboutText);
        EXPECT_EQ(focused, okButton);
    }
}

// A global, since a window procedure can capture nothing; the test clears it before the box opens.
std::vector<int> helpAskedOfOwner;

// WM_HELP ends here with TRUE, as DefWindowProcA would pass it on to a parent or owner.
LRESULT CALLBACK recordOwnerHelp(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HELP) {
        helpAskedOfOwner.push_back(reinterpret_cast<const HELPINFO*>(lParam)->iCtrlId);
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The configuration dialog answers every help request that reaches it, so F1 in the About box
// must end there: the owner here stands for that dialog.
TEST(AboutBox, F1OnItsButtonAsksNoHelpOfItsOwner) {
    WNDCLASSA ownerClass{};
    ownerClass.lpfnWndProc = recordOwnerHelp;
    ownerClass.hInstance = GetModuleHandleA(nullptr);
    ownerClass.lpszClassName = "about owner";
    RegisterClassA(&ownerClass);
    const HWND owner = CreateWindowExA(0, "about owner", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 50,
                                       50, nullptr, nullptr, ownerClass.hInstance, nullptr);
    ASSERT_NE(owner, nullptr);
    helpAskedOfOwner.clear();
    bool focusOnOk = false;
    const INT_PTR result = whileModal(
        "About screensaver",
        [&](HWND about) {
            // SendInput types into whatever window is in front, so the box has to be there first.
            SetForegroundWindow(about);
            focusOnOk = GetFocus() == GetDlgItem(about, IDOK);
            INPUT keys[2]{};
            keys[0].type = keys[1].type = INPUT_KEYBOARD;
            keys[0].ki.wVk = keys[1].ki.wVk = VK_F1;
            keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
            SendInput(2, keys, sizeof(INPUT));
            // SendInput returns before the key has been handled, so messages are pumped for half a
            // second to let a help request arrive. The unsigned difference stays right when the
            // tick count wraps.
            const DWORD start = GetTickCount();
            while (GetTickCount() - start < 500) {
                MSG message;
                while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                    // Dialog keys are offered to the box first, and only what it leaves is
                    // translated and dispatched.
                    if (!IsDialogMessageA(about, &message)) {
                        TranslateMessage(&message);
                        DispatchMessageA(&message);
                    }
                }
                Sleep(10);
            }
            EndDialog(about, IDOK);
        },
        [owner] {
            return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ABOUT), owner,
                                   aboutDialogProc, 0);
        });
    DestroyWindow(owner);
    EXPECT_EQ(result, IDOK);
    // Had the focus been elsewhere, F1 would not have concerned the button and the empty list
    // would prove nothing.
    EXPECT_TRUE(focusOnOk);
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(helpAskedOfOwner.empty())
        << "the owner was asked for the help of control " << helpAskedOfOwner.front();
}

}  // namespace
}  // namespace saver
