#include "ui/about_dialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "res/resource_ids.h"
#include "tests/win32/modal_driver.h"

namespace saver {
namespace {

using fixture::whileModal;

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
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_EQ(lines.size(), 5u) << text;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a stray line end in " << line;
        EXPECT_FALSE(line.empty());
    }
    EXPECT_NE(lines[1].find('@'), std::string::npos) << "no contact address: " << lines[1];
    EXPECT_EQ(lines[3].rfind("1. http", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4].rfind("2. http", 0), 0u) << lines[4];
}

struct CloseCase {
    const char* name;
    void (*close)(HWND about);
    INT_PTR result;
};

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
                focused = GetFocus();
                okButton = GetDlgItem(about, IDOK);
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

}  // namespace
}  // namespace saver
