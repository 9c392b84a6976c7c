#pragma once

#include <windows.h>

namespace saver {

// Five lines, each ending in CR LF: the maker, a contact address, where new versions are found,
// then two numbered web addresses.
extern const char aboutText[];

// The About box, dialog 104: shows aboutText and closes on OK, Enter, Escape or its close box.
// It has no help of its own and shows none on F1.
INT_PTR CALLBACK aboutDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace saver
