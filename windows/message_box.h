#pragma once

#include <windows.h>

namespace saver {

// Every message box of the program goes through this one pointer, so that tests can see what
// would be shown without a modal box stopping them.
using MessageBoxFunction = int(WINAPI*)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
extern MessageBoxFunction showMessageBox;

}  // namespace saver
