#pragma once

#include <windows.h>

#include <htmlhelp.h>

#include <type_traits>

namespace saver {

// Popups are asked for through HtmlHelpA, so their texts are ANSI.
static_assert(std::is_same_v<decltype(HH_POPUP::pszText), LPCSTR>);

// The help entry: the HTML Help control's HtmlHelpA by default. Tests replace it to see the
// popups asked for, since not every HTML Help control draws them.
using HtmlHelpEntry = HWND(WINAPI*)(HWND caller, LPCSTR file, UINT command, DWORD_PTR data);
extern HtmlHelpEntry htmlHelp;

// Calls HtmlHelpA of the HTML Help control in the system directory, loaded at the first call
// and kept; does nothing when the control cannot be loaded.
HWND WINAPI systemHtmlHelp(HWND caller, LPCSTR file, UINT command, DWORD_PTR data);

// Answers F1 in the configuration dialog: the help text of the control that asked, in a popup
// at the control's top-left corner. A control without a help text shows nothing.
void showContextHelp(HWND dialog, const HELPINFO* request);

}  // namespace saver
