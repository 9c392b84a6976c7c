// The configuration dialog opened modeless from the real template, with its files in a folder
// of their own and its message boxes and help calls recorded.
#include "config_dialog_fixture.h"

#include <cstring>

#include "config/config_file.h"
#include "config_dialog.h"
#include "flock/tick_counter.h"
#include "message_box.h"
#include "modal_driver.h"
#include "support/recorded_message_boxes.h"
#include "system_clock.h"

namespace saver::fixture {

// Drives the configuration dialog without a modal loop. SetUp gives the test a folder and puts
// recorders in place of the message box and help entries, open creates the window from its
// template, and the input helpers then send it the messages that a user's typing, clicking or
// choosing would cause. Those helpers end by pumping the queue, so posted messages are handled
// before the test looks at the result. The recorders append to vectors shared by the whole
// process, which is why SetUp empties them.
std::vector<HelpCall> helpCalls;

namespace {

// Copies the popup and its text during the call, because neither need outlive it. The copied
// structure still holds the caller's own text pointer, so tests compare the separate string. data
// must point to an HH_POPUP whose pszText is not null.
HWND WINAPI recordHelp(HWND caller, LPCSTR file, UINT command, DWORD_PTR data) {
    const auto* popup = reinterpret_cast<const HH_POPUP*>(data);
    helpCalls.push_back({caller, file, command, *popup, popup->pszText});
    return nullptr;
}

}  // namespace

// The edits are compared with these as strings, so the format counts too: six decimals for ranges
// and speeds, none for counts.
const EditText defaultTexts[11] = {
    {IDC_VISIBILITY_RANGE, "0.070000"},
    {IDC_TOTAL_NUMBER, "50"},
    {IDC_PANIC_NUMBER, "3"},
    {IDC_CROWD_NUMBER, "6"},
    {IDC_CONSIDERED_NUMBER, "5"},
    {IDC_ROTATION_SPEED, "0.002000"},
    {IDC_NORMAL_SPEED, "0.020000"},
    {IDC_PANIC_SPEED, "0.025000"},
    {IDC_CROWD_SPEED, "0.030000"},
    {IDC_ACCELERATION, "0.000100"},
    {IDC_DECELERATION, "0.000100"},
};

void ConfigDialog::SetUp() {
    folder_.emplace();
    tickCount = systemTickCount;  // as the entry sets it, for the Preview's runs
    shownMessages.clear();
    helpCalls.clear();
    showMessageBox = recordMessageBox;
    htmlHelp = recordHelp;
    loadAsAtStart();
}

void ConfigDialog::TearDown() {
    if (dialog_ != nullptr) {
        DestroyWindow(dialog_);
    }
    // Handles what the destroyed window left in the queue while the recorders are still in place.
    pumpMessages();
    showMessageBox = MessageBoxW;
    htmlHelp = systemHtmlHelp;
    folder_.reset();
}

// As a fresh process: all zero, then loaded by the entry before the dialog opens.
void ConfigDialog::loadAsAtStart() {
    std::memset(&currentParameters, 0, sizeof(currentParameters));
    loadCurrentParameters(currentParameters);
}

void ConfigDialog::open() {
    dialog_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CONFIGURE),
                                 nullptr, configDialogProc, 0);
    ASSERT_NE(dialog_, nullptr);
    ShowWindow(dialog_, SW_SHOW);
    SetForegroundWindow(dialog_);
    pumpMessages();
}

std::string ConfigDialog::text(int id) const {
    char buffer[200];
    GetDlgItemTextA(dialog_, id, buffer, sizeof(buffer));
    return buffer;
}

std::vector<std::string> ConfigDialog::listedNames() const {
    std::vector<std::string> names;
    const auto count = SendMessageA(item(IDC_NAME), CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // CB_GETLBTEXTLEN leaves out the terminating null that CB_GETLBTEXT writes, so "Busy"
        // needs 4 + 1 bytes. The reported length may exceed the real one, hence the cut at the
        // first null afterwards.
        std::string name(SendMessageA(item(IDC_NAME), CB_GETLBTEXTLEN, i, 0) + 1, '\0');
        SendMessageA(item(IDC_NAME), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(name.data()));
        name.resize(std::strlen(name.c_str()));
        names.push_back(name);
    }
    return names;
}

void ConfigDialog::typeName(const std::string& name) {
    SetFocus(nameEdit());
    SendMessageA(nameEdit(), EM_SETSEL, 0, -1);
    // An empty name has no character to replace the selection, so Backspace deletes it.
    if (name.empty()) {
        SendMessageA(nameEdit(), WM_CHAR, VK_BACK, 1);
    }
    for (const char c : name) {
        // Where char is signed, a byte such as 0xF6 would otherwise widen to a negative value and
        // arrive as a different WPARAM.
        SendMessageA(nameEdit(), WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    pumpMessages();
}

void ConfigDialog::enterParameter(int id, const char* value) {
    SetFocus(item(id));
    SetDlgItemTextA(dialog_, id, value);
    SetFocus(item(IDC_SAVE));
    pumpMessages();
}

void ConfigDialog::click(int id) {
    SendMessageA(item(id), BM_CLICK, 0, 0);
    pumpMessages();
}

void ConfigDialog::choose(const std::string& name) {
    // Starting at -1 searches the whole list. The match ignores case, so of two names that differ
    // only in case the first listed is found.
    const auto index = SendMessageA(item(IDC_NAME), CB_FINDSTRINGEXACT, -1,
                                    reinterpret_cast<LPARAM>(name.c_str()));
    ASSERT_NE(index, CB_ERR) << name << " is not listed";
    SendMessageA(item(IDC_NAME), CB_SETCURSEL, index, 0);
    // CB_SETCURSEL does not notify the parent, so the notification that a user's choice brings is
    // sent by hand.
    SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(IDC_NAME, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(item(IDC_NAME)));
    pumpMessages();
}

void expectCurrent(const ParameterSet& expected) {
    EXPECT_EQ(bytesOf(currentParameters), bytesOf(expected));
}

}  // namespace saver::fixture
