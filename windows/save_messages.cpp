/*
 * Checks whether the name box can be stored in the ANSI code page, and builds the messages for a
 * name, a save or a choice that failed. Both file failures run through showFileFailure, which adds
 * the configuration file's path and the system's reason, and the boxes go out through
 * showMessageBox with one shared caption.
 */
#include "save_messages.h"

#include <string>

#include "config/config_file.h"
#include "config/parameter_set.h"
#include "message_box.h"
#include "res/resource_ids.h"

namespace saver {

namespace {

// "screesaver" is the caption as the system has always shown it; keep it so.
constexpr char caption[] = "Configure screesaver";

// The path as the ANSI code page shows it; a character it lacks shows as '?'.
std::string shownPath(const std::filesystem::path& path) {
    const std::wstring& wide = path.native();
    if (wide.empty()) {
        return {};
    }
    // The length is passed explicitly, so neither the measured size nor the converted text
    // includes a NUL, and the string needs no trimming.
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), int(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string text(std::size_t(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), int(wide.size()), text.data(), size, nullptr,
                        nullptr);
    return text;
}

// A stored name may fill its whole field without a NUL.
std::string quoted(const char (&name)[nameFieldSize]) {
    return "\"" + std::string(name, nameLength(name)) + "\"";
}

void showFileFailure(HWND dialog, const std::string& what, std::error_code reason) {
    const std::string path = shownPath(configFilePath());
    // Without a path the sentence simply ends in a full stop; otherwise the path follows on a line
    // of its own.
    std::string text = what + (path.empty() ? "." : " in\n" + path);
    text += "\n\n" + reason.message() + ".";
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

void showNameOutsideCodePage(HWND dialog) {
    showMessageBox(dialog,
                   "This name has characters that the system's code page cannot store, so it "
                   "would be saved as question marks.\nPlease choose a name of other characters.",
                   caption, MB_ICONINFORMATION);
}

void showSaveFailure(HWND dialog, const char (&name)[nameFieldSize], std::error_code reason) {
    showFileFailure(dialog, "The configuration " + quoted(name) + " could not be saved", reason);
}

void showChoiceFailure(HWND dialog, const char (&name)[nameFieldSize], std::error_code reason) {
    showFileFailure(dialog, "The configuration " + quoted(name) + " could not be made current",
                    reason);
}

}  // namespace saver
