#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace saver::fixture {

struct ShownMessage {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

// Every box shown through recordMessageBox since the list was last cleared.
extern std::vector<ShownMessage> shownMessages;

// Stands in for MessageBoxA: keeps the box and answers as a click on OK would.
int WINAPI recordMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

}  // namespace saver::fixture
