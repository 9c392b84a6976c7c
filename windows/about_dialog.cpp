// The About box: who made the saver and where new versions are found. It swallows F1, so that
// the configuration dialog's help does not pop up over it.
#include "about_dialog.h"

#include "res/resource_ids.h"

namespace saver {

const char aboutText[] =
    "Flock screensaver, by the Flock project.\r\n"
    "Contact: flock@example.org\r\n"
    "New versions and our other software:\r\n"
    "1. https://flock.example.org/\r\n"
    "2. https://www.example.com/flock/\r\n";

INT_PTR CALLBACK aboutDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SetDlgItemTextA(window, IDC_ABOUT_TEXT, aboutText);
            return TRUE;
        case WM_COMMAND:
            // Enter arrives as IDOK, Escape and the close box as IDCANCEL, so this one test covers
            // every way out.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(window, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        case WM_HELP:
            return TRUE;  // left unanswered, it would reach the owner and show the owner's help
        default:
            return FALSE;
    }
}

}  // namespace saver
