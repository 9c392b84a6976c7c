#pragma once

#include <windows.h>

#include <cstddef>

namespace saver {

// The popup record of the HTML Help control, as the 32-bit control reads it.
struct HH_POPUP {
    int cbStruct;
    HINSTANCE hinst;
    UINT idString;
    LPCSTR pszText;
    POINT pt;
    COLORREF clrForeground;
    COLORREF clrBackground;
    RECT rcMargins;
    LPCSTR pszFont;
};

static_assert(sizeof(void*) == 4, "the screensaver is a 32-bit program");
static_assert(sizeof(HH_POPUP) == 52);
static_assert(offsetof(HH_POPUP, hinst) == 4);
static_assert(offsetof(HH_POPUP, idString) == 8);
static_assert(offsetof(HH_POPUP, pszText) == 12);
static_assert(offsetof(HH_POPUP, pt) == 16);
static_assert(offsetof(HH_POPUP, clrForeground) == 24);
static_assert(offsetof(HH_POPUP, clrBackground) == 28);
static_assert(offsetof(HH_POPUP, rcMargins) == 32);
static_assert(offsetof(HH_POPUP, pszFont) == 48);

inline constexpr UINT HH_DISPLAY_TEXT_POPUP = 14;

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
