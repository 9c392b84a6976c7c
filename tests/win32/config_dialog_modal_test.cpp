// The configuration dialog as the program opens it, a modal dialog of the system's dialog
// manager, driven by the keyboard and the mouse through the system's input queue.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/parameter_set.h"
#include "config_dialog.h"
#include "creatures/flock.h"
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
using fixture::ModalStep;
using fixture::namedSet;
using fixture::nameField;
using fixture::recordMessageBox;
using fixture::shownMessages;
using fixture::visibleWindow;

// Runs the configuration dialog in the system's modal loop and checks what keys and clicks do to
// its controls, to the current parameters and to the file. DialogBoxParamA does not return before
// the dialog ends, so a test is written as a script of steps, each a condition to wait for and an
// action to take then. play puts a step in front that finds the window and hands the script to the
// modal driver. The actions leave what they saw in variables, and the final checks read these once
// play has returned.
constexpr const char* dialogCaption = "Cofigure screensaver";

// dialog_ is set by found while the script runs and keeps its value after the dialog has closed,
// so tests can still ask whether that window exists or compare it with a message box's owner.
class ModalConfigDialog : public testing::Test {
  protected:
    void SetUp() override {
        folder_.emplace();
        tickCount = systemTickCount;  // as the entry sets it, for the Preview's runs
        // The current parameters are global and still hold what the previous test left. Zeroing
        // them before the load gives the state of a freshly started process.
        std::memset(&currentParameters, 0, sizeof(currentParameters));
        loadCurrentParameters(currentParameters);
        shownMessages.clear();
        showMessageBox = recordMessageBox;
    }
    void TearDown() override {
        showMessageBox = MessageBoxW;
        folder_.reset();
    }

    // Opens dialog 101 as the program does and plays the steps in its modal loop; the first
    // step waits for the dialog to show.
    INT_PTR play(std::vector<ModalStep> steps) {
        // The condition also stores the handle in dialog_, so the steps after it may rely on it.
        steps.insert(steps.begin(), ModalStep{[this] { return found(); }, [] {}});
        return fixture::playModal(
            dialogCaption, std::move(steps),
            [] {
                return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(101), nullptr,
                                       configDialogProc, 0);
            },
            &stepsTaken_);
    }

    bool found() {
        dialog_ = visibleWindow(dialogCaption);
        return dialog_ != nullptr;
    }

    // Gives the dialog the keyboard, as a click on it would.
    void focus(int id) const {
        // SetFocus reaches only windows of the calling thread, so this belongs in a step that runs
        // on the dialog's own thread. In the name box the combo box's edit child takes the keys,
        // hence the GW_CHILD.
        SetForegroundWindow(dialog_);
        SetFocus(id == IDC_NAME ? GetWindow(GetDlgItem(dialog_, id), GW_CHILD)
                                : GetDlgItem(dialog_, id));
    }

    // Reads UTF-16, because under code page 1252 the ANSI call would turn a Cyrillic letter into a
    // question mark, and the test could not tell whether the box had kept the name.
    std::wstring wideText(int id) const {
        wchar_t buffer[200];
        GetDlgItemTextW(dialog_, id, buffer, int(std::size(buffer)));
        return buffer;
    }

    std::string text(int id) const {
        char buffer[200];
        GetDlgItemTextA(dialog_, id, buffer, sizeof(buffer));
        return buffer;
    }

    std::string file() const { return folder_->configBytes(); }
    // SetUp has already loaded the parameters by the time a test writes its file, so they are
    // zeroed and loaded again. Otherwise the dialog would open on the values from before the
    // write.
    void writeFile(const std::string& bytes) const {
        folder_->writeConfig(bytes);
        std::memset(&currentParameters, 0, sizeof(currentParameters));
        loadCurrentParameters(currentParameters);
    }
    bool fileExists() const { return std::filesystem::exists(folder_->configPath()); }
    // The file starts with the current set's name in a field of fixed width, padded after its
    // null. A file shorter than the field is read only as far as it goes, and a field without a
    // null is returned whole.
    std::string currentNameInFile() const {
        const std::string bytes = file();
        const std::size_t length = std::min(bytes.size(), nameFieldSize);
        const std::string field(bytes.begin(), bytes.begin() + length);
        return field.substr(0, field.find('\0'));
    }

    HWND dialog_ = nullptr;
    // Counts the step that play puts in front too: a script of three steps that runs to its end
    // leaves 4 here.
    std::size_t stepsTaken_ = 0;

  private:
    std::optional<fixture::ConfigFolder> folder_;
};

// The result is in screen coordinates. Halves are cut off, so edges at 100 and 175 give 137.
POINT centreOf(HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    return {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
}

TEST_F(ModalConfigDialog, EnterMeansOkAndEscapeAndTheCloseBoxMeanCancel) {
    struct Case {
        const char* label;
        int focused;
        // A plain function pointer, so the lambdas in the table cannot capture and get the window
        // as an argument.
        void (*press)(HWND dialog);
        INT_PTR result;
    };
    const Case cases[] = {
        {"Enter in the name box", IDC_NAME, [](HWND) { fixture::pressKey(VK_RETURN); }, IDOK},
        {"Enter in a parameter edit", IDC_TOTAL_NUMBER, [](HWND) { fixture::pressKey(VK_RETURN); },
         IDOK},
        {"Escape", IDC_NAME, [](HWND) { fixture::pressKey(VK_ESCAPE); }, IDCANCEL},
        // What the close box sends, from the dialog's own caption or, under Wine, from the
        // window manager's frame.
        {"the close box", IDC_NAME,
         [](HWND dialog) { PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        // Every case opens a dialog of its own, since the key or message under test closes it.
        const INT_PTR result = play({{[] { return true; },
                                      [&] {
                                          focus(c.focused);
                                          c.press(dialog_);
                                      }}});
        EXPECT_EQ(result, c.result) << c.label << " (steps taken: " << stepsTaken_ << ")";
        EXPECT_FALSE(IsWindow(dialog_)) << c.label;
        EXPECT_FALSE(fileExists()) << c.label << ": closing the dialog stored something";
    }
}

TEST_F(ModalConfigDialog, EachStepThroughTheListWithTheArrowKeysMakesThatSetCurrent) {
    ParameterSet alpha = namedSet("Alpha");
    alpha.totalNumber = 11;
    ParameterSet busy = namedSet("Busy");
    busy.totalNumber = 22;
    ParameterSet calm = namedSet("Calm");
    calm.totalNumber = 33;
    // The records lie in another order than the sorted list: index 1 is Alpha in the file but Busy
    // in the list. Code that took the list's index for the record's would therefore show the wrong
    // set.
    const std::string records = bytesOf(calm) + bytesOf(alpha) + bytesOf(busy);
    writeFile(nameField("Busy") + records);

    struct Case {
        const char* label;
        WORD key;
        const char* current;
        const char* total;
    };
    // The list is sorted: Alpha, Busy, Calm.
    const Case cases[] = {
        {"down from Busy", VK_DOWN, "Calm", "33"},
        {"up from Calm", VK_UP, "Busy", "22"},
        {"up from Busy", VK_UP, "Alpha", "11"},
    };
    std::vector<ModalStep> steps;
    std::vector<std::string> shown;
    // The list's selection stands on the set shown, as after the user chose it.
    steps.push_back({[] { return true; },
                     [this] {
                         // Index 1 is Busy in the sorted list. The message brings no selection
                         // change to the dialog, so the file and the current set stay as they were
                         // loaded.
                         SendDlgItemMessageA(dialog_, IDC_NAME, CB_SETCURSEL, 1, 0);
                         focus(IDC_NAME);
                     }});
    for (const Case& c : cases) {
        // Pressing the key and looking at its effect are separate steps, because the key still has
        // to pass through the input queue. The next step waits until the name field in the file
        // shows the new set, and only then reads the edits.
        steps.push_back({[] { return true; }, [&c] { fixture::pressKey(c.key); }});
        steps.push_back(
            {[this, &c] { return currentNameInFile() == c.current; },
             [this, &shown] { shown.push_back(text(IDC_NAME) + " " + text(IDC_TOTAL_NUMBER)); }});
    }
    steps.push_back({[] { return true; }, [] { fixture::pressKey(VK_ESCAPE); }});

    EXPECT_EQ(play(std::move(steps)), IDCANCEL) << "steps taken: " << stepsTaken_;
    ASSERT_EQ(shown.size(), std::size(cases));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i], std::string(cases[i].current) + " " + cases[i].total) << cases[i].label;
    }
    // A choice rewrites only the name field at the front; the three records keep their contents
    // and order.
    EXPECT_EQ(file(), nameField("Alpha") + records) << "the last choice outlives Cancel";
    EXPECT_EQ(bytesOf(currentParameters), bytesOf(alpha));
}

TEST_F(ModalConfigDialog, SaveStoresIntoTheSetWhoseNameTheBoxShows) {
    // Names that differ only in case: the list, which matches without case, may mark the other
    // one as it drops down, and Escape then puts that one's name into the box without a word.
    ParameterSet upper = namedSet("Beta");
    // The totals tell the sets apart where the names hardly do: 22 on show means Beta's values, 33
    // would mean beta's.
    upper.totalNumber = 22;
    ParameterSet lower = namedSet("beta");
    lower.totalNumber = 33;
    writeFile(nameField("Beta") + bytesOf(upper) + bytesOf(lower));

    std::string shownName;
    std::string shownTotal;
    std::string nameAfterSave;
    const INT_PTR result = play({
        {[] { return true; },
         [this] {
             focus(IDC_NAME);
             fixture::pressKey(VK_F4);
         }},
        {[this] { return SendDlgItemMessageA(dialog_, IDC_NAME, CB_GETDROPPEDSTATE, 0, 0) != 0; },
         [] { fixture::pressKey(VK_ESCAPE); }},
        {[this] { return SendDlgItemMessageA(dialog_, IDC_NAME, CB_GETDROPPEDSTATE, 0, 0) == 0; },
         [this, &shownName, &shownTotal] {
             shownName = text(IDC_NAME);
             shownTotal = text(IDC_TOTAL_NUMBER);
             // A sent BM_CLICK runs the Save handler before it returns, so the next step can read
             // the name box without waiting for a sign in the file.
             SendDlgItemMessageA(dialog_, IDC_SAVE, BM_CLICK, 0, 0);
         }},
        {[] { return true; },
         [this, &nameAfterSave] {
             nameAfterSave = text(IDC_NAME);
             fixture::pressKey(VK_ESCAPE);
         }},
    });
    EXPECT_EQ(result, IDCANCEL) << "steps taken: " << stepsTaken_;
    ASSERT_EQ(shownName, "beta") << "the list did not put the other name into the box";
    ASSERT_EQ(shownTotal, "22") << "the values shown are Beta's";
    // The expected record is Beta's set with "beta" and its null, five bytes, written over the
    // name. It takes the second record's place, so the total of 33 is gone, while Beta's own
    // record stays first and unchanged.
    ParameterSet saved = upper;
    std::memcpy(saved.name, "beta", 5);
    EXPECT_EQ(file(), nameField("beta") + bytesOf(upper) + bytesOf(saved))
        << "the values shown stored under the name shown, and that set made current";
    EXPECT_EQ(nameAfterSave, "beta");
}

TEST_F(ModalConfigDialog, PreviewReturnsToADialogThatStillAnswersTheKeyboard) {
    HWND saver = nullptr;
    std::size_t creatures = 0;
    bool dialogUsable = false;
    std::string totalAfter;
    const INT_PTR result = play({
        {[] { return true; },
         [this] {
             focus(IDC_TOTAL_NUMBER);
             SetDlgItemTextA(dialog_, IDC_TOTAL_NUMBER, "7");
             // The click moves the focus first, which commits the edit.
             fixture::clickAt(centreOf(GetDlgItem(dialog_, IDC_PREVIEW)));
         }},
        // The run makes its flock once its window is up.
        {[&saver] {
             // The window alone is not enough, as it is up before the flock is made. Waiting for
             // the size as well keeps the count from being read too early; max turns a negative
             // total into 0 before the conversion to an unsigned size.
             saver = visibleWindow("Screensaver");
             return saver != nullptr &&
                    flock.size() == std::size_t(std::max(currentParameters.totalNumber, 0));
         },
         [&] {
             creatures = flock.size();
             // Posted, so that this action returns first and the saver's own loop then handles the
             // key.
             PostMessageA(saver, WM_KEYDOWN, VK_SPACE, 0);
         }},
        {[&saver] { return !IsWindow(saver); },
         [&] {
             dialogUsable = IsWindowVisible(dialog_) && IsWindowEnabled(dialog_);
             totalAfter = text(IDC_TOTAL_NUMBER);
             focus(IDC_NAME);
             fixture::pressKey(VK_RETURN);
         }},
    });
    MSG quit;
    // PM_REMOVE also takes a leftover quit message out of the thread's queue, where it would
    // otherwise end the next test's message loop.
    const bool quitLeft = PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    EXPECT_EQ(result, IDOK) << "the dialog did not end on Enter after the preview (steps taken: "
                            << stepsTaken_ << ")";
    // Three steps above and the one that play adds.
    EXPECT_EQ(stepsTaken_, 4u) << "the dialog ended before the script did";
    EXPECT_FALSE(quitLeft) << "the saver run's quit message was left for the dialog";
    EXPECT_EQ(creatures, 7u) << "the preview did not run with the value just typed";
    EXPECT_TRUE(dialogUsable);
    EXPECT_EQ(totalAfter, "7");
    EXPECT_EQ(currentParameters.totalNumber, 7);
    EXPECT_FALSE(fileExists());
}

// Under code page 1252 the file, which holds ANSI bytes, can store no Cyrillic letter: both
// names would be stored as "???", the second over the first.
TEST_F(ModalConfigDialog, ATypedNameTheCodePageCannotHoldIsRefusedAndNothingIsStored) {
    ASSERT_EQ(GetACP(), 1252u) << "the names are chosen for code page 1252";
    struct Case {
        const char* label;
        std::wstring typed;
        bool refused;
    };
    const Case cases[] = {
        {"Les in Cyrillic", L"\u041b\u0435\u0441", true},
        {"Beg in Cyrillic", L"\u0411\u0435\u0433", true},
        {"a name of the code page beyond ASCII", L"J\u00f6rg", false},
    };
    std::vector<ModalStep> steps;
    std::vector<std::wstring> shownAfterSave;
    std::vector<std::size_t> boxesAfterSave;
    // One entry per case goes into each of these vectors right after its Save, because all the
    // cases share one dialog and a later case would overwrite what it shows.
    std::vector<bool> storedAfterSave;
    for (const Case& c : cases) {
        steps.push_back({[] { return true; },
                         [this, &c] {
                             focus(IDC_NAME);
                             // Selects the whole name, so that the typed one replaces it. After a
                             // refusal the box still holds the refused name, and typing would
                             // otherwise add to that.
                             SendDlgItemMessageA(dialog_, IDC_NAME, CB_SETEDITSEL, 0,
                                                 MAKELPARAM(0, -1));
                             fixture::typeText(c.typed);
                         }});
        steps.push_back({[] { return true; },
                         [this] { fixture::clickAt(centreOf(GetDlgItem(dialog_, IDC_SAVE))); }});
        steps.push_back({[] { return true; },
                         [&, this] {
                             shownAfterSave.push_back(wideText(IDC_NAME));
                             boxesAfterSave.push_back(shownMessages.size());
                             storedAfterSave.push_back(fileExists());
                         }});
    }
    steps.push_back({[] { return true; }, [] { fixture::pressKey(VK_ESCAPE); }});

    EXPECT_EQ(play(std::move(steps)), IDCANCEL) << "steps taken: " << stepsTaken_;
    ASSERT_EQ(shownAfterSave.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_TRUE(shownAfterSave[i] == c.typed) << c.label << ": the name box lost the name";
        // The count runs on over the cases: 1 after the first refusal, 2 after the second, and
        // still 2 after the accepted name.
        EXPECT_EQ(boxesAfterSave[i], c.refused ? i + 1 : 2) << c.label;
        // This holds only while the accepted name comes last, since the file exists from the first
        // successful Save onwards.
        EXPECT_EQ(storedAfterSave[i], !c.refused) << c.label;
    }
    ASSERT_EQ(shownMessages.size(), 2u);
    for (const fixture::ShownMessage& shown : shownMessages) {
        EXPECT_EQ(shown.owner, dialog_);
        EXPECT_EQ(shown.caption, "Configure screesaver");
        EXPECT_NE(shown.text.find("code page cannot store"), std::string::npos) << shown.text;
    }
    // The letter U+00F6 is the single byte 0xF6 in code page 1252, so the accepted name is stored
    // in four bytes and its null.
    EXPECT_EQ(currentNameInFile(), "J\xf6rg");
    // The name field and one record make 84 bytes; a second record would make it 148.
    EXPECT_EQ(file().size(), 20u + 64u) << "a refused name was stored beside the accepted one";
}

}  // namespace
}  // namespace saver
