/*
 * Checks which copy of the HTML Help control systemHtmlHelp loads when a file of the same name
 * lies beside the test program. The test first makes sure that the planted file is there, since
 * without it a pass would prove nothing. It then opens a text popup and judges by two signs: the
 * value returned and the path of the module that was loaded.
 */
#include "context_help.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace saver {
namespace {

std::string folderOf(const std::string& path) {
    return path.substr(0, path.find_last_of('\\'));
}

std::string modulePath(HMODULE module) {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    return std::string(path, length);
}

TEST(SystemHtmlHelp, TakesTheControlFromTheSystemDirectoryNotFromTheProgramsFolder) {
    const std::string planted = folderOf(modulePath(nullptr)) + "\\hhctrl.ocx";
    ASSERT_NE(GetFileAttributesA(planted.c_str()), INVALID_FILE_ATTRIBUTES)
        << "the stand-in control should lie beside the tests: " << planted;

    char text[] = "Run screensaver fullscreen";
    HH_POPUP popup{};
    popup.cbStruct = sizeof(popup);
    popup.hinst = GetModuleHandleA(nullptr);
    popup.pszText = text;
    // In HH_POPUP, -1 asks for the default colours, and for the default margin on each side.
    popup.clrForeground = popup.clrBackground = static_cast<COLORREF>(-1);
    popup.rcMargins = {-1, -1, -1, -1};
    const HWND shown = systemHtmlHelp(nullptr, nullptr, HH_DISPLAY_TEXT_POPUP,
                                      reinterpret_cast<DWORD_PTR>(&popup));

    // The planted HtmlHelpA does nothing but return 0x5EED, so this value would give it away.
    EXPECT_NE(reinterpret_cast<UINT_PTR>(shown), 0x5EEDu) << "the stand-in was called";
    // GetModuleHandleA finds only modules that are already loaded, so this lookup cannot itself
    // bring in the control.
    const HMODULE loaded = GetModuleHandleA("hhctrl.ocx");
    ASSERT_NE(loaded, nullptr) << "the control was not loaded";
    char system[MAX_PATH];
    GetSystemDirectoryA(system, MAX_PATH);
    EXPECT_EQ(lstrcmpiA(modulePath(loaded).c_str(), (std::string(system) + "\\hhctrl.ocx").c_str()),
              0)
        << modulePath(loaded);
}

}  // namespace
}  // namespace saver
