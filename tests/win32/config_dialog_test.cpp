/*
 * Drives the configuration dialog through its controls and compares the texts shown,
 * currentParameters, the bytes of the file and the recorded message boxes. Typing a name or
 * leaving an edit changes currentParameters at once, while the file changes on a save or when a
 * stored set is chosen. That file is a 20-byte field naming the current set, followed by the
 * 64-byte records of the sets, so expected contents are built by joining those parts. Tests that
 * begin with stored sets write the file and load it before opening the dialog, since the dialog
 * shows the set that is current by then.
 */
#include "config_dialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include <cstring>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/parameter_set.h"
#include "config_dialog_fixture.h"
#include "creatures/flock.h"
#include "modal_driver.h"
#include "res/resource_ids.h"
#include "support/config_records.h"
#include "support/recorded_message_boxes.h"

namespace saver {
namespace {

using fixture::bytesOf;
using fixture::ConfigDialog;
using fixture::defaultTexts;
using fixture::EditText;
using fixture::expectCurrent;
using fixture::namedSet;
using fixture::nameField;
using fixture::pumpMessages;
using fixture::shownMessages;

TEST_F(ConfigDialog, WithoutFileShowsTheDefaultsAndRefusesToSaveWithoutAName) {
    open();
    EXPECT_TRUE(listedNames().empty());
    EXPECT_EQ(text(IDC_NAME), "");
    for (const EditText& row : defaultTexts) {
        EXPECT_EQ(text(row.id), row.text) << "edit " << row.id;
    }
    // The focus sits in the edit control inside the combo box, so the test asks for a child of the
    // name box rather than the box itself.
    EXPECT_TRUE(IsChild(item(IDC_NAME), GetFocus())) << "the focus is not in the name box";
    expectCurrent(namedSet(""));

    click(IDC_SAVE);

    // An assertion that ends the test, because the lines after it index the first message.
    ASSERT_EQ(shownMessages.size(), 1u);
    EXPECT_EQ(shownMessages[0].owner, dialog_);
    EXPECT_EQ(shownMessages[0].text, "You should provide a name for configuration.");
    EXPECT_EQ(shownMessages[0].caption, "Configure screesaver");
    EXPECT_EQ(shownMessages[0].type, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_FALSE(fileExists());
    EXPECT_TRUE(listedNames().empty());
}

// One edit left with `typed` in it; `shown` is the text expected there afterwards. The rows share
// one open dialog, so a value stored by one row is still current in the next.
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
        // Setting the text without moving the focus commits nothing. The stray text must vanish
        // when another edit is left, which shows that the dialog refills its edits from the
        // current set.
        SetDlgItemTextA(dialog_, IDC_DECELERATION, "not committed");
        enterParameter(row.id, row.typed);
        EXPECT_EQ(text(row.id), row.shown);
        EXPECT_EQ(text(IDC_DECELERATION), "0.000100") << "the other edits are not shown again";
        EXPECT_EQ(file(), fileBefore) << "an edit changed the file";
    }
    ParameterSet expected = namedSet("");
    expected.visibilityRange = 0.5f;
    // The edit shows 0.123457, but the set must keep the number as typed, not the rounded text
    // read back. The blank and out-of-range rows have no line here because those fields stay at
    // their defaults.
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
    // Six bytes are the five letters and their NUL.
    std::memcpy(alpha.name, "Alpha", 6);
    alpha.totalNumber = 7;
    const std::string alphaName(alpha.name, alpha.name + nameFieldSize);
    // The new record goes after Beta's, though the list shows Alpha first: the list is sorted and
    // the file is not.
    EXPECT_EQ(file(), alphaName + bytesOf(beta) + bytesOf(alpha));
    EXPECT_EQ(listedNames(), std::vector<std::string>({"Alpha", "Beta"}));
    expectCurrent(alpha);

    typeName("Beta");
    enterParameter(IDC_PANIC_NUMBER, "9");
    click(IDC_SAVE);

    // Starts from alpha, since saving under another name carries the current values along: Beta's
    // record now gets the total number 7 as well as the panic number 9.
    ParameterSet betaAgain = alpha;
    std::memcpy(betaAgain.name, "Beta", 5);
    betaAgain.panicNumber = 9;
    const std::string betaName(betaAgain.name, betaAgain.name + nameFieldSize);
    // Beta's record is replaced where it stood, so the file still holds two records and Alpha's
    // stays second.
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
    loadAsAtStart();

    open();
    EXPECT_EQ(listedNames(), std::vector<std::string>({"Busy", "Calm"}));
    EXPECT_EQ(text(IDC_NAME), "Calm");
    EXPECT_EQ(text(IDC_TOTAL_NUMBER), "10");

    typeName("Draft");
    enterParameter(IDC_TOTAL_NUMBER, "99");
    // The typed name is already in the current set before any save, so the choice that follows has
    // something to discard.
    EXPECT_STREQ(currentParameters.name, "Draft");
    choose("Busy");

    EXPECT_EQ(text(IDC_NAME), "Busy");
    EXPECT_EQ(text(IDC_TOTAL_NUMBER), "200");
    EXPECT_EQ(text(IDC_CROWD_SPEED), "0.500000");
    expectCurrent(busy);
    // Choosing rewrites the leading name field and leaves the records as they were.
    EXPECT_EQ(file(), nameField("Busy") + records);

    SendMessageA(dialog_, WM_COMMAND, IDCANCEL, 0);
    pumpMessages();
    EXPECT_FALSE(IsWindowVisible(dialog_));
    EXPECT_EQ(file(), nameField("Busy") + records);
    // Read from the file into a fresh set, so the check does not lean on what is still in memory.
    ParameterSet reloaded{};
    loadCurrentParameters(reloaded);
    EXPECT_EQ(bytesOf(reloaded), bytesOf(busy));
}

TEST_F(ConfigDialog, ANameThatFillsItsWholeFieldIsListedAndChosenWhole) {
    const char full[] = "ABCDEFGHIJKLMNOPQRST";
    ParameterSet wide = namedSet("");
    // Copies exactly the 20 letters and leaves out the literal's NUL, so the field has no
    // terminator and its length must come from the field size.
    std::memcpy(wide.name, full, nameFieldSize);
    wide.totalNumber = 33;
    const ParameterSet other = namedSet("Short");
    const std::string records = bytesOf(wide) + bytesOf(other);
    writeFile(nameField("Short") + records);
    loadAsAtStart();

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
    // No letters of the 20-character name may remain behind "Short", as the comparison covers the
    // whole set.
    expectCurrent(other);
    EXPECT_EQ(file(), nameField("Short") + records);
}

// Nineteen characters and a NUL fill the 20-byte name field; of the 26 letters typed, those up to
// S remain.
TEST_F(ConfigDialog, TheNameBoxTakesAtMostNineteenCharacters) {
    open();
    typeName("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(text(IDC_NAME), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_STREQ(currentParameters.name, "ABCDEFGHIJKLMNOPQRS");
}

TEST_F(ConfigDialog, PreviewRunsFullScreenWithTheValueJustTypedWithoutSavingIt) {
    open();
    // The edit needs the focus first, because its number is committed when the focus leaves it.
    SetFocus(item(IDC_TOTAL_NUMBER));
    SetDlgItemTextA(dialog_, IDC_TOTAL_NUMBER, "7");
    RECT covered{};
    HWND saver = nullptr;
    // The click takes the focus first, which commits the edit; the run makes its flock once its
    // window is up, and then ends on a key.
    fixture::playModal("Screensaver",
                       {{[&] {
                             // Polled until it holds; the window found is kept for the action,
                             // which needs its handle.
                             saver = fixture::visibleWindow("Screensaver");
                             return saver != nullptr &&
                                    flock.size() ==
                                        std::size_t(std::max(currentParameters.totalNumber, 0));
                         },
                         [&] {
                             // Measured before the key is posted, because the key ends the run and
                             // its window with it.
                             GetWindowRect(saver, &covered);
                             PostMessageA(saver, WM_KEYDOWN, VK_SPACE, 0);
                         }}},
                       [&] {
                           click(IDC_PREVIEW);
                           // The preview has no dialog result to pass on, so a zero stands in and
                           // the returned value is not used.
                           return INT_PTR{0};
                       });
    RECT desktop{};
    GetClientRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(flock.size(), 7u);
    EXPECT_TRUE(EqualRect(&covered, &desktop)) << "the preview did not cover the screen";
    EXPECT_EQ(currentParameters.totalNumber, 7);
    EXPECT_EQ(text(IDC_TOTAL_NUMBER), "7");
    EXPECT_TRUE(IsWindowVisible(dialog_));
    EXPECT_FALSE(fileExists());
}
}  // namespace
}  // namespace saver
