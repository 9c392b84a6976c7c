#pragma once

#include <windows.h>

namespace saver {

// Every message box of the program goes through this one pointer, so that tests can see what
// would be shown without a modal box stopping them. Boxes are shown in UTF-16, so that a path
// or a name reads in the user's own letters whatever the ANSI code page holds.
using MessageBoxFunction = int(WINAPI*)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
extern MessageBoxFunction showMessageBox;

}  // namespace saver
