// F1 in the configuration dialog: each control's help text in an HTML Help popup. The help
// control is loaded from the system directory only, so that no file planted beside the saver runs.
#include "context_help.h"

#include <cstring>

namespace saver {

namespace {

constexpr int helpTextBufferSize = 500;
constexpr COLORREF controlDefaultColour = static_cast<COLORREF>(-1);
constexpr LONG controlDefaultMargin = -1;

// The control is taken only from the system directory, never by its bare name, which would
// look in the program's own folder first and so run whatever file was put there.
HtmlHelpEntry loadSystemHtmlHelp() {
    constexpr char fileName[] = "\\hhctrl.ocx";
    char path[MAX_PATH];
    const UINT length = GetSystemDirectoryA(path, MAX_PATH);
    if (length == 0 || length + sizeof(fileName) > MAX_PATH) {
        return nullptr;
    }
    std::memcpy(path + length, fileName, sizeof(fileName));
    // Its own imports come from the system directory too, where the system supports asking so.
    HMODULE module = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) {
        module = LoadLibraryA(path);
    }
    if (module == nullptr) {
        return nullptr;
    }
    const FARPROC entry = GetProcAddress(module, "HtmlHelpA");
    return reinterpret_cast<HtmlHelpEntry>(reinterpret_cast<void (*)()>(entry));
}

}  // namespace

HtmlHelpEntry htmlHelp = systemHtmlHelp;

HWND WINAPI systemHtmlHelp(HWND caller, LPCSTR file, UINT command, DWORD_PTR data) {
    // The control stays loaded for the rest of the process: its popup outlives this call.
    static const HtmlHelpEntry entry = loadSystemHtmlHelp();
    return entry == nullptr ? nullptr : entry(caller, file, command, data);
}

void showContextHelp(HWND dialog, const HELPINFO* request) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    char text[helpTextBufferSize];
    if (LoadStringA(instance, static_cast<UINT>(request->iCtrlId), text, sizeof(text)) == 0) {
        return;
    }
    RECT control{};
    GetWindowRect(static_cast<HWND>(request->hItemHandle), &control);
    HH_POPUP popup{};
    popup.cbStruct = sizeof(popup);
    popup.hinst = instance;
    popup.idString = 0;
    popup.pszText = text;
    popup.pt = {control.left, control.top};
    popup.clrForeground = controlDefaultColour;
    popup.clrBackground = controlDefaultColour;
    popup.rcMargins = {controlDefaultMargin, controlDefaultMargin, controlDefaultMargin,
                       controlDefaultMargin};
    popup.pszFont = nullptr;
    htmlHelp(dialog, nullptr, HH_DISPLAY_TEXT_POPUP, reinterpret_cast<DWORD_PTR>(&popup));
}

}  // namespace saver
