#include "config_dialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "about_dialog.h"
#include "config/config_file.h"
#include "config/parameter_set.h"
#include "context_help.h"
#include "flock/flock.h"
#include "flock/tick_counter.h"
#include "message_box.h"
#include "modal_driver.h"
#include "res/resource_ids.h"
#include "support/config_records.h"
#include "support/recorded_message_boxes.h"
#include "system_clock.h"

namespace saver {
namespace {

using fixture::bytesOf;
using fixture::namedSet;
using fixture::nameField;
using fixture::pumpMessages;
using fixture::recordMessageBox;
using fixture::shownMessages;

struct HelpCall {
    HWND caller;
    LPCSTR file;
    UINT command;
    HH_POPUP popup;
    std::string text;
};

std::vector<HelpCall> helpCalls;

HWND WINAPI recordHelp(HWND caller, LPCSTR file, UINT command, DWORD_PTR data) {
    const auto* popup = reinterpret_cast<const HH_POPUP*>(data);
    helpCalls.push_back({caller, file, command, *popup, popup->pszText});
    return nullptr;
}

// The dialog opened from the real template, modeless so that the test can drive it; the
// configuration file lies in a folder of its own.
class ConfigDialog : public testing::Test {
  protected:
    void SetUp() override {
        folder_.emplace();
        tickCount = systemTickCount;  // as the entry sets it, for the Preview's runs
        shownMessages.clear();
        helpCalls.clear();
        showMessageBox = recordMessageBox;
        htmlHelp = recordHelp;
        // As a fresh process: all zero, then loaded by the entry before the dialog opens.
        std::memset(&currentParameters, 0, sizeof(currentParameters));
        loadCurrentParameters(currentParameters);
    }

    void TearDown() override {
        if (dialog_ != nullptr) {
            DestroyWindow(dialog_);
        }
        pumpMessages();
        showMessageBox = MessageBoxA;
        htmlHelp = systemHtmlHelp;
        folder_.reset();
    }

    void open() {
        dialog_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CONFIGURE),
                                     nullptr, configDialogProc, 0);
        ASSERT_NE(dialog_, nullptr);
        ShowWindow(dialog_, SW_SHOW);
        SetForegroundWindow(dialog_);
        pumpMessages();
    }

    HWND item(int id) const { return GetDlgItem(dialog_, id); }
    HWND nameEdit() const { return GetWindow(item(IDC_NAME), GW_CHILD); }

    std::string text(int id) const {
        char buffer[200];
        GetDlgItemTextA(dialog_, id, buffer, sizeof(buffer));
        return buffer;
    }

    std::vector<std::string> listedNames() const {
        std::vector<std::string> names;
        const auto count = SendMessageA(item(IDC_NAME), CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            std::string name(SendMessageA(item(IDC_NAME), CB_GETLBTEXTLEN, i, 0) + 1, '\0');
            SendMessageA(item(IDC_NAME), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(name.data()));
            name.resize(std::strlen(name.c_str()));
            names.push_back(name);
        }
        return names;
    }

    // Types into the name box over whatever it holds, one character at a time.
    void typeName(const std::string& name) {
        SetFocus(nameEdit());
        SendMessageA(nameEdit(), EM_SETSEL, 0, -1);
        if (name.empty()) {
            SendMessageA(nameEdit(), WM_CHAR, VK_BACK, 1);
        }
        for (const char c : name) {
            SendMessageA(nameEdit(), WM_CHAR, static_cast<unsigned char>(c), 1);
        }
        pumpMessages();
    }

    // Puts a text into a parameter edit and moves the focus on, which commits it.
    void enterParameter(int id, const char* value) {
        SetFocus(item(id));
        SetDlgItemTextA(dialog_, id, value);
        SetFocus(item(IDC_SAVE));
        pumpMessages();
    }

    void click(int id) {
        SendMessageA(item(id), BM_CLICK, 0, 0);
        pumpMessages();
    }

    // Chooses a list item as the user's click in the dropped-down list does.
    void choose(const std::string& name) {
        const auto index = SendMessageA(item(IDC_NAME), CB_FINDSTRINGEXACT, -1,
                                        reinterpret_cast<LPARAM>(name.c_str()));
        ASSERT_NE(index, CB_ERR) << name << " is not listed";
        SendMessageA(item(IDC_NAME), CB_SETCURSEL, index, 0);
        SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(IDC_NAME, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(item(IDC_NAME)));
        pumpMessages();
    }

    std::string file() const { return folder_->configBytes(); }
    void writeFile(const std::string& bytes) const { folder_->writeConfig(bytes); }
    bool fileExists() const { return std::filesystem::exists(folder_->configPath()); }

    HWND dialog_ = nullptr;

  private:
    std::optional<fixture::ConfigFolder> folder_;
};

void expectCurrent(const ParameterSet& expected) {
    EXPECT_EQ(bytesOf(currentParameters), bytesOf(expected));
}

struct EditText {
    int id;
    const char* text;
};

const EditText defaultTexts[] = {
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

TEST_F(ConfigDialog, WithoutFileShowsTheDefaultsAndRefusesToSaveWithoutAName) {
    open();
    EXPECT_TRUE(listedNames().empty());
    EXPECT_EQ(text(IDC_NAME), "");
    for (const EditText& row : defaultTexts) {
        EXPECT_EQ(text(row.id), row.text) << "edit " << row.id;
    }
    EXPECT_TRUE(IsChild(item(IDC_NAME), GetFocus())) << "the focus is not in the name box";
    expectCurrent(namedSet(""));

    click(IDC_SAVE);

    ASSERT_EQ(shownMessages.size(), 1u);
    EXPECT_EQ(shownMessages[0].owner, dialog_);
    EXPECT_EQ(shownMessages[0].text, "You should provide a name for configuration.");
    EXPECT_EQ(shownMessages[0].caption, "Configure screesaver");
    EXPECT_EQ(shownMessages[0].type, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_FALSE(fileExists());
    EXPECT_TRUE(listedNames().empty());
}

struct CommitCase {
    const char* name;
    int id;
    const char* typed;
    const char* shown;
};

// The number forms themselves are the number texts' own tests; these rows check that leaving
// an edit reads it, stores what it holds and shows the field again, whatever was typed.
const CommitCase commitCases[] = {
    {"float with trailing text", IDC_VISIBILITY_RANGE, "0.5abc", "0.500000"},
    {"float left unchanged, rounded", IDC_ROTATION_SPEED, "0.1234567", "0.123457"},
    {"float without a number", IDC_NORMAL_SPEED, "   ", "0.020000"},
    {"integer with a sign", IDC_TOTAL_NUMBER, "+3", "3"},
    {"integer out of range", IDC_PANIC_NUMBER, "3000000000", "3"},
    {"negative integer", IDC_CONSIDERED_NUMBER, "-2", "-2"},
};

TEST_F(ConfigDialog, LeavingAnEditStoresItsNumberAndShowsTheFieldAgain) {
    open();
    for (const CommitCase& row : commitCases) {
        SCOPED_TRACE(row.name);
        const std::string fileBefore = file();
        SetDlgItemTextA(dialog_, IDC_DECELERATION, "not committed");
        enterParameter(row.id, row.typed);
        EXPECT_EQ(text(row.id), row.shown);
        EXPECT_EQ(text(IDC_DECELERATION), "0.000100") << "the other edits are not shown again";
        EXPECT_EQ(file(), fileBefore) << "an edit changed the file";
    }
    ParameterSet expected = namedSet("");
    expected.visibilityRange = 0.5f;
    expected.rotationSpeed = 0.1234567f;
    expected.totalNumber = 3;
    expected.consideredNumber = -2;
    expectCurrent(expected);
}

TEST_F(ConfigDialog, SavesUnderANewNameThenOverwritesTheStoredSetOfTheSameName) {
    open();
    typeName("Beta");
    enterParameter(IDC_VISIBILITY_RANGE, "0.5");
    click(IDC_SAVE);

    ParameterSet beta = namedSet("Beta");
    beta.visibilityRange = 0.5f;
    EXPECT_TRUE(shownMessages.empty());
    EXPECT_EQ(file(), nameField("Beta") + bytesOf(beta));
    EXPECT_EQ(listedNames(), std::vector<std::string>({"Beta"}));
    EXPECT_EQ(text(IDC_NAME), "Beta");
    expectCurrent(beta);

    typeName("Alpha");
    enterParameter(IDC_TOTAL_NUMBER, "7");
    click(IDC_SAVE);

    // Typing over "Beta" leaves the bytes after the new name's NUL as they were.
    ParameterSet alpha = beta;
    std::memcpy(alpha.name, "Alpha", 6);
    alpha.totalNumber = 7;
    const std::string alphaName(alpha.name, alpha.name + nameFieldSize);
    EXPECT_EQ(file(), alphaName + bytesOf(beta) + bytesOf(alpha));
    EXPECT_EQ(listedNames(), std::vector<std::string>({"Alpha", "Beta"}));
    expectCurrent(alpha);

    typeName("Beta");
    enterParameter(IDC_PANIC_NUMBER, "9");
    click(IDC_SAVE);

    ParameterSet betaAgain = alpha;
    std::memcpy(betaAgain.name, "Beta", 5);
    betaAgain.panicNumber = 9;
    const std::string betaName(betaAgain.name, betaAgain.name + nameFieldSize);
    EXPECT_EQ(file(), betaName + bytesOf(betaAgain) + bytesOf(alpha));
    EXPECT_EQ(listedNames(), std::vector<std::string>({"Alpha", "Beta"}));
    expectCurrent(betaAgain);
}

TEST_F(ConfigDialog, ChoosingAStoredSetDropsTheTypedNameAndEditsAndOutlivesCancel) {
    ParameterSet calm = namedSet("Calm");
    calm.totalNumber = 10;
    ParameterSet busy = namedSet("Busy");
    busy.totalNumber = 200;
    busy.crowdSpeed = 0.5f;
    const std::string records = bytesOf(calm) + bytesOf(busy);
    writeFile(nameField("Calm") + records);
    std::memset(&currentParameters, 0, sizeof(currentParameters));
    loadCurrentParameters(currentParameters);

    open();
    EXPECT_EQ(listedNames(), std::vector<std::string>({"Busy", "Calm"}));
    EXPECT_EQ(text(IDC_NAME), "Calm");
    EXPECT_EQ(text(IDC_TOTAL_NUMBER), "10");

    typeName("Draft");
    enterParameter(IDC_TOTAL_NUMBER, "99");
    EXPECT_STREQ(currentParameters.name, "Draft");
    choose("Busy");

    EXPECT_EQ(text(IDC_NAME), "Busy");
    EXPECT_EQ(text(IDC_TOTAL_NUMBER), "200");
    EXPECT_EQ(text(IDC_CROWD_SPEED), "0.500000");
    expectCurrent(busy);
    EXPECT_EQ(file(), nameField("Busy") + records);

    SendMessageA(dialog_, WM_COMMAND, IDCANCEL, 0);
    pumpMessages();
    EXPECT_FALSE(IsWindowVisible(dialog_));
    EXPECT_EQ(file(), nameField("Busy") + records);
    ParameterSet reloaded{};
    loadCurrentParameters(reloaded);
    EXPECT_EQ(bytesOf(reloaded), bytesOf(busy));
}

TEST_F(ConfigDialog, ANameThatFillsItsWholeFieldIsListedAndChosenWhole) {
    const char full[] = "ABCDEFGHIJKLMNOPQRST";
    ParameterSet wide = namedSet("");
    std::memcpy(wide.name, full, nameFieldSize);
    wide.totalNumber = 33;
    const ParameterSet other = namedSet("Short");
    const std::string records = bytesOf(wide) + bytesOf(other);
    writeFile(nameField("Short") + records);
    std::memset(&currentParameters, 0, sizeof(currentParameters));
    loadCurrentParameters(currentParameters);

    open();
    EXPECT_EQ(listedNames(), std::vector<std::string>({full, "Short"}));
    choose(full);

    EXPECT_EQ(file(), nameField(full) + records);
    expectCurrent(wide);
    EXPECT_EQ(text(IDC_NAME), full);
    EXPECT_EQ(text(IDC_TOTAL_NUMBER), "33");
    // The name box may report the dialog's own change of its text as an edit; the whole name
    // is taken then, not the first 19 characters of it.
    SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(IDC_NAME, CBN_EDITUPDATE),
                 reinterpret_cast<LPARAM>(item(IDC_NAME)));
    expectCurrent(wide);

    choose("Short");
    expectCurrent(other);
    EXPECT_EQ(file(), nameField("Short") + records);
}

TEST_F(ConfigDialog, TheNameBoxTakesAtMostNineteenCharacters) {
    open();
    typeName("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(text(IDC_NAME), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_STREQ(currentParameters.name, "ABCDEFGHIJKLMNOPQRS");
}

TEST_F(ConfigDialog, PreviewRunsFullScreenWithTheValueJustTypedWithoutSavingIt) {
    open();
    SetFocus(item(IDC_TOTAL_NUMBER));
    SetDlgItemTextA(dialog_, IDC_TOTAL_NUMBER, "7");
    std::size_t creatures = 0;
    RECT covered{};
    // The click takes the focus first, which commits the edit; the run then ends on a key.
    fixture::whileModal(
        "Screensaver",
        [&](HWND saver) {
            creatures = flock.size();
            GetWindowRect(saver, &covered);
            PostMessageA(saver, WM_KEYDOWN, VK_SPACE, 0);
        },
        [&] {
            click(IDC_PREVIEW);
            return INT_PTR{0};
        });
    RECT desktop{};
    GetClientRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(creatures, 7u);
    EXPECT_TRUE(EqualRect(&covered, &desktop)) << "the preview did not cover the screen";
    EXPECT_EQ(currentParameters.totalNumber, 7);
    EXPECT_EQ(text(IDC_TOTAL_NUMBER), "7");
    EXPECT_TRUE(IsWindowVisible(dialog_));
    EXPECT_FALSE(fileExists());
}

struct HelpCase {
    const char* name;
    int id;
    const char* text;
};

const HelpCase helpCases[] = {
    {"OK", IDOK, "Exit Configure screensaver (Without saving!)."},
    {"Preview", IDC_PREVIEW, "Run screensaver fullscreen"},
    {"About", IDC_ABOUT, "View About information"},
    {"name box", IDC_NAME,
     "Here you can type a name before saving configuration. Or you can select one of the "
     "already defined configurations."},
};

// F1 on the focused control, pressed as the keyboard does it; waits for the help entry's call.
void pressF1(HWND dialog, HWND control) {
    SetForegroundWindow(dialog);
    SetFocus(control);
    fixture::pressKey(VK_F1);
    const DWORD start = GetTickCount();
    while (helpCalls.empty() && GetTickCount() - start < 2000) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!IsDialogMessageA(dialog, &message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
        Sleep(10);
    }
}

TEST_F(ConfigDialog, F1AsksTheHelpEntryForThePopupOfTheFocusedControl) {
    open();
    for (const HelpCase& row : helpCases) {
        SCOPED_TRACE(row.name);
        helpCalls.clear();
        const HWND control = row.id == IDC_NAME ? nameEdit() : item(row.id);
        pressF1(dialog_, control);
        ASSERT_EQ(helpCalls.size(), 1u);
        const HelpCall& call = helpCalls[0];
        RECT place{};
        GetWindowRect(control, &place);
        EXPECT_EQ(call.caller, dialog_);
        EXPECT_EQ(call.file, nullptr);
        EXPECT_EQ(call.command, 14u);
        EXPECT_EQ(call.popup.cbStruct, 52);
        EXPECT_EQ(call.popup.hinst, GetModuleHandleA(nullptr));
        EXPECT_EQ(call.popup.idString, 0u);
        EXPECT_EQ(call.text, row.text);
        EXPECT_EQ(call.popup.pt.x, place.left);
        EXPECT_EQ(call.popup.pt.y, place.top);
        EXPECT_EQ(call.popup.clrForeground, static_cast<COLORREF>(-1));
        EXPECT_EQ(call.popup.clrBackground, static_cast<COLORREF>(-1));
        EXPECT_EQ(call.popup.rcMargins.left, -1);
        EXPECT_EQ(call.popup.rcMargins.top, -1);
        EXPECT_EQ(call.popup.rcMargins.right, -1);
        EXPECT_EQ(call.popup.rcMargins.bottom, -1);
        EXPECT_EQ(call.popup.pszFont, nullptr);
    }
}

TEST_F(ConfigDialog, AHelpRequestWithoutAHelpTextShowsNothing) {
    open();
    HELPINFO request{
        sizeof(HELPINFO), HELPINFO_MENUITEM, SC_CLOSE, GetSystemMenu(dialog_, FALSE), 0, {10, 10}};
    SendMessageA(dialog_, WM_HELP, 0, reinterpret_cast<LPARAM>(&request));
    EXPECT_TRUE(helpCalls.empty());
}

TEST_F(ConfigDialog, AboutOpensOwnedByTheDialogAndReturnsToItUnchanged) {
    open();
    typeName("Kept");
    HWND owner = nullptr;
    std::string shown;
    fixture::whileModal(
        "About screensaver",
        [&](HWND about) {
            owner = GetWindow(about, GW_OWNER);
            char buffer[1000];
            GetDlgItemTextA(about, IDC_ABOUT_TEXT, buffer, sizeof(buffer));
            shown = buffer;
            PostMessageA(GetDlgItem(about, IDOK), WM_KEYDOWN, VK_ESCAPE, 0);
        },
        [&] {
            click(IDC_ABOUT);
            return INT_PTR{0};
        });
    EXPECT_EQ(owner, dialog_);
    EXPECT_EQ(shown, aboutText);
    EXPECT_TRUE(IsWindowEnabled(dialog_));
    EXPECT_EQ(text(IDC_NAME), "Kept");
    for (const EditText& row : defaultTexts) {
        EXPECT_EQ(text(row.id), row.text) << "edit " << row.id;
    }
    EXPECT_FALSE(fileExists());
}

}  // namespace
}  // namespace saver
