// The configuration dialog: it edits currentParameters in place, stores and chooses named sets
// through the configuration file, previews, and opens help and the About box.
#include "config_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>

#include "about_dialog.h"
#include "config/config_file.h"
#include "config/parameter_set.h"
#include "context_help.h"
#include "parameter_edits.h"
#include "res/resource_ids.h"
#include "save_messages.h"
#include "saver_window.h"

namespace saver {

namespace {

constexpr int nameTextLimit = nameFieldSize - 1;

void refillNameList(HWND dialog) {
    SendDlgItemMessageA(dialog, IDC_NAME, CB_RESETCONTENT, 0, 0);
    for (const std::string& name : listParameterSetNames()) {
        SendDlgItemMessageA(dialog, IDC_NAME, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(name.c_str()));
    }
}

// Copies at most a whole field of text into `field`: a name that fills the field has no NUL,
// as a stored name may have, and a shorter one keeps its NUL.
void copyNameIntoField(const char* text, std::size_t length, char (&field)[nameFieldSize]) {
    std::memcpy(field, text, std::min(length + 1, nameFieldSize));
}

void previewSaver() {
    runSaver(GetModuleHandleA(nullptr), nullptr);
}

void showAboutBox(HWND dialog) {
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ABOUT), dialog, aboutDialogProc,
                    0);
}

// A damaged file may hold a name that fills its field without a NUL.
std::string shownName() {
    return std::string(currentParameters.name, nameLength(currentParameters.name));
}

// Loads the current set from the file and shows it: the name and every parameter.
void reloadParameters(HWND dialog) {
    loadCurrentParameters(currentParameters);
    SetDlgItemTextA(dialog, IDC_NAME, shownName().c_str());
    fillParameterEdits(dialog);
}

void initConfigDialog(HWND dialog) {
    refillNameList(dialog);
    SendDlgItemMessageA(dialog, IDC_NAME, CB_LIMITTEXT, nameTextLimit, 0);
    reloadParameters(dialog);
}

// Makes the set chosen in the list the current one in the file, and shows it.
void selectStoredSet(HWND dialog) {
    const LRESULT index = SendDlgItemMessageA(dialog, IDC_NAME, CB_GETCURSEL, 0, 0);
    const LRESULT length = SendDlgItemMessageA(dialog, IDC_NAME, CB_GETLBTEXTLEN, index, 0);
    if (index == CB_ERR || length == CB_ERR) {
        return;
    }
    // A listed name may fill its whole field, so the item is read into a buffer of its length.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendDlgItemMessageA(dialog, IDC_NAME, CB_GETLBTEXT, index,
                        reinterpret_cast<LPARAM>(text.data()));
    char name[nameFieldSize]{};
    copyNameIntoField(text.c_str(), std::strlen(text.c_str()), name);
    if (const std::error_code failure = setCurrentName(name)) {
        // The set in use stays, and the name box shows its name again rather than the choice.
        showChoiceFailure(dialog, name, failure);
        SetDlgItemTextA(dialog, IDC_NAME, shownName().c_str());
        return;
    }
    reloadParameters(dialog);
}

// Copies the name being typed into currentParameters.
void takeTypedName(HWND dialog) {
    // One byte more than the field, so that a name that fills it, shown after a reload, is
    // taken whole rather than cut short.
    char text[nameFieldSize + 1];
    const UINT length = GetDlgItemTextA(dialog, IDC_NAME, text, sizeof(text));
    copyNameIntoField(text, length, currentParameters.name);
}

// Stores currentParameters under the name the box shows and makes it the current set. A save
// that fails says why and leaves the dialog as the user filled it.
void saveConfiguration(HWND dialog) {
    // The list can change the box's text and tell nothing: Escape in the dropped-down list puts
    // back the text of the item it had marked, which may differ from the name only in case.
    takeTypedName(dialog);
    if (currentParameters.name[0] == '\0') {
        showEmptyName(dialog);
        return;
    }
    if (!nameBoxFitsCodePage(dialog)) {
        showNameOutsideCodePage(dialog);
        return;
    }
    std::error_code failure = storeParameterSet(currentParameters);
    if (!failure) {
        failure = setCurrentName(currentParameters.name);
    }
    if (failure) {
        showSaveFailure(dialog, currentParameters.name, failure);
        return;
    }
    refillNameList(dialog);
    reloadParameters(dialog);
}

INT_PTR handleCommand(HWND dialog, WORD id, WORD notification) {
    switch (id) {
        case IDOK:
        case IDCANCEL:
            EndDialog(dialog, id);
            return TRUE;
        case IDC_SAVE:
            saveConfiguration(dialog);
            return TRUE;
        case IDC_PREVIEW:
            previewSaver();
            return TRUE;
        case IDC_ABOUT:
            showAboutBox(dialog);
            return TRUE;
    }
    switch (notification) {
        case CBN_SELCHANGE:
            selectStoredSet(dialog);
            return TRUE;
        case CBN_EDITUPDATE:
            takeTypedName(dialog);
            return TRUE;
        case EN_KILLFOCUS:
            commitParameterEdit(dialog, id);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK configDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            initConfigDialog(dialog);
            return TRUE;
        case WM_HELP:
            showContextHelp(dialog, reinterpret_cast<const HELPINFO*>(lParam));
            return TRUE;
        case WM_COMMAND:
            return handleCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        default:
            return FALSE;
    }
}

}  // namespace saver
