#pragma once

#include <windows.h>

namespace saver {

// The configuration dialog, template 101. It edits currentParameters in place; only Save and a
// choice from the list of stored names change the configuration file.
INT_PTR CALLBACK configDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace saver
