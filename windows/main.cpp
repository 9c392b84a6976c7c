// The entry point: loads the current set, reads the switch and performs its one action.
#include <windows.h>

#include <cstdlib>

#include "command_line.h"
#include "config/config_file.h"
#include "config/parameter_set.h"
#include "config_dialog.h"
#include "flock/tick_counter.h"
#include "memory_reserve.h"
#include "message_box.h"
#include "module_path.h"
#include "res/resource_ids.h"
#include "saver_window.h"
#include "system_clock.h"

namespace {

constexpr wchar_t caption[] = L"Screensaver";

void showError(const wchar_t* text) {
    saver::showMessageBox(nullptr, text, caption, MB_ICONERROR);
}

void openConfigDialog(HINSTANCE instance, HWND owner) {
    DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_CONFIGURE), owner, saver::configDialogProc, 0);
}

HWND previewWindow(std::uint32_t handle) {
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(handle));
}

// Performs the one action of the switch; returns the exit code. Every switch but p gives 0.
int performAction(HINSTANCE instance, const saver::CommandLine& command) {
    switch (command.action) {
        case saver::SaverAction::Configure:
            openConfigDialog(instance, nullptr);
            return 0;
        case saver::SaverAction::ConfigureOwned:
            openConfigDialog(instance, GetForegroundWindow());
            return 0;
        case saver::SaverAction::Password:
            showError(L"This screensaver does not support passwords under Windows 9x.\nSorry.");
            return 0;
        case saver::SaverAction::Preview:
            return saver::runSaver(instance, previewWindow(command.window));
        case saver::SaverAction::FullScreen:
            ShowCursor(FALSE);
            saver::runSaver(instance, nullptr);
            ShowCursor(TRUE);
            return 0;
        case saver::SaverAction::Unexpected:
            showError(L"Unexpected command line parameters");
            return 0;
    }
    return 0;
}

}  // namespace

// The screensaver machinery starts the program with one switch; the program performs that one
// action and ends. The tail is taken from the whole command line rather than from the start-up
// code, which compares bytes as signed and so loses unquoted folders and tails with bytes of
// 0x80 and more.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    saver::prepareForOutOfMemory();
    saver::tickCount = saver::systemTickCount;
    saver::configFilePath = saver::moduleConfigFilePath;
    saver::loadCurrentParameters(saver::currentParameters);
    const int exitCode =
        performAction(instance, saver::readCommandLine(saver::commandLineTail(GetCommandLineA())));
    // A flock of millions is as many blocks of the heap. Freeing them one by one at the exit
    // would keep the user waiting after the key, where the system takes the heap back at once.
    std::_Exit(exitCode);
}
