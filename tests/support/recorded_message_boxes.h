#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace saver::fixture {

// A box as it would have been shown, its texts in UTF-8.
struct ShownMessage {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

// Every box shown through recordMessageBox since the list was last cleared.
extern std::vector<ShownMessage> shownMessages;

// Stands in for MessageBoxW: keeps the box and answers as a click on OK would.
int WINAPI recordMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

}  // namespace saver::fixture
