// The configuration dialog's messages about names and the file: an empty name, a name the code
// page cannot hold, and a save or a choice that the file refused, with the system's reason.
#include "save_messages.h"

#include <string>

#include "config/config_file.h"
#include "config/parameter_set.h"
#include "message_box.h"
#include "res/resource_ids.h"

namespace saver {

namespace {

// "screesaver" is the caption as the system has always shown it; keep it so.
constexpr wchar_t caption[] = L"Configure screesaver";

// Text in the ANSI code page, as names are stored and as the C library words its reasons.
std::wstring fromCodePage(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), wide.data(), size);
    return wide;
}

// A stored name may fill its whole field without a NUL.
std::wstring quoted(const char (&name)[nameFieldSize]) {
    std::wstring text = L"\"";
    text += fromCodePage(std::string(name, nameLength(name)));
    text += L"\"";
    return text;
}

// The path goes as the system gives it, in UTF-16, so that a folder outside the code page
// reads in its own letters.
void showFileFailure(HWND dialog, const std::wstring& what, std::error_code reason) {
    const std::wstring path = configFilePath().native();
    std::wstring text = what;
    text += path.empty() ? L"." : L" in\n" + path;
    text += L"\n\n" + fromCodePage(reason.message()) + L".";
    showMessageBox(dialog, text.c_str(), caption, MB_ICONERROR);
}

}  // namespace

bool nameBoxFitsCodePage(HWND dialog) {
    wchar_t name[nameFieldSize * 2] = {};
    const int length = GetDlgItemTextW(dialog, IDC_NAME, name, int(std::size(name)));
    // An empty box has nothing to lose. A UTF-8 code page covers other scripts too, and the
    // conversion below does not suit it, since it accepts no pointer for the replaced flag.
    if (length == 0 || GetACP() == CP_UTF8) {
        return true;
    }
    BOOL replaced = FALSE;
    // Best fit is turned off because it would swap a missing letter for a similar one and leave
    // replaced at FALSE. With no output buffer the call only measures, which is enough to set the
    // flag.
    const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name, length, nullptr, 0,
                                          nullptr, &replaced);
    return bytes > 0 && !replaced;
}

void showEmptyName(HWND dialog) {
    showMessageBox(dialog, L"You should provide a name for configuration.", caption,
                   MB_ICONINFORMATION);
}

void showNameOutsideCodePage(HWND dialog) {
    showMessageBox(dialog,
                   L"This name has characters that the system's code page cannot store, so it "
                   L"would be saved as question marks.\nPlease choose a name of other characters.",
                   caption, MB_ICONINFORMATION);
}

void showSaveFailure(HWND dialog, const char (&name)[nameFieldSize], std::error_code reason) {
    showFileFailure(dialog, L"The configuration " + quoted(name) + L" could not be saved", reason);
}

void showChoiceFailure(HWND dialog, const char (&name)[nameFieldSize], std::error_code reason) {
    showFileFailure(dialog, L"The configuration " + quoted(name) + L" could not be made current",
                    reason);
}

}  // namespace saver
