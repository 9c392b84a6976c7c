// Saves and choices that the file refuses, and the list of stored sets in folders whose names
// lie outside ASCII.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config_dialog_fixture.h"
#include "res/resource_ids.h"
#include "support/config_records.h"
#include "support/recorded_message_boxes.h"
#include "support/unwritable_file.h"

namespace saver {
namespace {

using fixture::bytesOf;
using fixture::ConfigFolder;
using fixture::expectCurrent;
using fixture::namedSet;
using fixture::nameField;
using fixture::shownMessages;

using RefusedSave = fixture::ConfigDialog;

// A file with Beta current and Alpha beside it.
ParameterSet beta() {
    ParameterSet set = namedSet("Beta");
    set.totalNumber = 50;
    return set;
}
const std::string storedFile = nameField("Beta") + bytesOf(beta()) + bytesOf(namedSet("Alpha"));

std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The box that says why: owned by the dialog, with the name, the path when there is one and the
// system's reason after it. Texts are in UTF-8.
void expectFailureBox(HWND dialog, const std::string& name, const std::string& path) {
    ASSERT_EQ(shownMessages.size(), 1u);
    const fixture::ShownMessage& shown = shownMessages[0];
    EXPECT_EQ(shown.owner, dialog);
    EXPECT_EQ(shown.caption, "Configure screesaver");
    EXPECT_EQ(shown.type, UINT(MB_ICONERROR));
    EXPECT_NE(shown.text.find("\"" + name + "\""), std::string::npos) << shown.text;
    const std::size_t at = shown.text.find(path);
    EXPECT_NE(at, std::string::npos) << shown.text;
    EXPECT_GT(shown.text.size(), at + path.size() + 4) << "no reason after the path";
}

TEST_F(RefusedSave, ASaveThatCannotWriteSaysWhyAndKeepsWhatWasTyped) {
    struct Case {
        const char* label;
        bool tooLong;  // the front end could not give the module's path whole
    };
    for (const Case c :
         {Case{"a file another program holds", false}, Case{"a module path too long", true}}) {
        SCOPED_TRACE(c.label);
        writeFile(storedFile);
        loadAsAtStart();
        const fixture::HeldFile held(configPath());
        ASSERT_TRUE(held.isHeld());
        if (c.tooLong) {
            ConfigFolder::placeModule({});
        }
        shownMessages.clear();
        open();
        typeName("Gamma");
        enterParameter(IDC_TOTAL_NUMBER, "77");
        click(IDC_SAVE);

        expectFailureBox(dialog_, "Gamma", c.tooLong ? "" : utf8(configPath()));
        EXPECT_EQ(file(), storedFile);
        EXPECT_EQ(text(IDC_NAME), "Gamma");
        EXPECT_EQ(text(IDC_TOTAL_NUMBER), "77");
        ParameterSet typed = beta();
        std::memcpy(typed.name, "Gamma", 6);
        typed.totalNumber = 77;
        expectCurrent(typed);
        DestroyWindow(dialog_);
        dialog_ = nullptr;
        ConfigFolder::placeModule(configPath().parent_path() / "demo.scr");
    }
}

TEST_F(RefusedSave, AChoiceThatCannotBeMadeCurrentSaysWhyAndKeepsTheSetInUse) {
    writeFile(storedFile);
    loadAsAtStart();
    const fixture::HeldFile held(configPath());
    ASSERT_TRUE(held.isHeld());
    open();
    choose("Alpha");

    expectFailureBox(dialog_, "Alpha", utf8(configPath()));
    EXPECT_EQ(file(), storedFile);
    EXPECT_EQ(text(IDC_NAME), "Beta");
    EXPECT_EQ(text(IDC_TOTAL_NUMBER), "50");
    expectCurrent(beta());
}

// The file's path for the store, and then one in a folder that does not exist, so that the
// store succeeds and making its set current fails.
std::filesystem::path storePath;
int pathsGiven = 0;
std::filesystem::path pathLostAfterTheStore() {
    return pathsGiven++ == 0 ? storePath : storePath.parent_path() / "gone" / "demo.cfg";
}

TEST_F(RefusedSave, AStoreWhoseSetCannotBeMadeCurrentIsToldAsAFailedSave) {
    writeFile(storedFile);
    loadAsAtStart();
    open();
    typeName("Gamma");
    storePath = configPath();
    pathsGiven = 0;
    const ConfigPathSource previous = configFilePath;
    configFilePath = pathLostAfterTheStore;
    click(IDC_SAVE);
    configFilePath = previous;

    expectFailureBox(dialog_, "Gamma", utf8(storePath.parent_path() / "gone" / "demo.cfg"));
    EXPECT_EQ(file(), storedFile + bytesOf(namedSet("Gamma"))) << "the store itself landed";
    EXPECT_EQ(text(IDC_NAME), "Gamma");
}

// A folder of the name that a row gives for one ANSI code page.
struct CodePageFolder {
    UINT codePage;
    const wchar_t* folder;
};

// Makes the folder that the row for the process's code page names in `parent`, and places the
// module in it; none when no row names that code page.
std::optional<std::filesystem::path> placeModuleInFolderForCodePage(
    const std::filesystem::path& parent, std::span<const CodePageFolder> rows) {
    for (const CodePageFolder& row : rows) {
        if (row.codePage == GetACP()) {
            const std::filesystem::path folder = parent / row.folder;
            std::filesystem::create_directory(folder);
            ConfigFolder::placeModule(folder / "demo.scr");
            return folder;
        }
    }
    return std::nullopt;
}

using FolderLetters = fixture::ConfigDialog;

// A save refused in a folder of the given name tells the folder in its own letters, also where
// the ANSI code page lacks them. Each row runs under the code page it names; the test command
// runs this test once per code page.
TEST_F(FolderLetters, AreKeptInTheMessageOfARefusedSave) {
    const wchar_t* const cyrillic = L"\u0417\u0430\u0441\u0442\u0430\u0432\u043a\u0438";
    const CodePageFolder rows[] = {{1252, cyrillic}, {1251, cyrillic}};
    const std::optional<std::filesystem::path> placed =
        placeModuleInFolderForCodePage(configPath().parent_path(), rows);
    if (!placed) {
        GTEST_SKIP() << "no folder for code page " << GetACP();
    }
    const std::filesystem::path& folder = *placed;
    std::ofstream(folder / "demo.cfg", std::ios::binary) << storedFile;
    loadAsAtStart();
    const fixture::HeldFile held(folder / "demo.cfg");
    ASSERT_TRUE(held.isHeld());
    open();
    typeName("Gamma");
    click(IDC_SAVE);

    expectFailureBox(dialog_, "Gamma", utf8(folder / "demo.cfg"));
}

using StoredNames = fixture::ConfigDialog;

// Sets saved in a folder of the given name are listed when the dialog opens again. Each row
// runs under the ANSI code page it names; the test command runs this test once per code page.
TEST_F(StoredNames, AreListedInAFolderWhoseNameLiesOutsideAscii) {
    const CodePageFolder rows[] = {{1252, L"J\u00f6rg"},
                                   {1251, L"\u0417\u0430\u0441\u0442\u0430\u0432\u043a\u0438"}};
    if (const char* expected = std::getenv("SAVER_TEST_CODE_PAGE")) {
        ASSERT_EQ(GetACP(), UINT(std::atoi(expected))) << "the locale did not reach the process";
    }
    const std::optional<std::filesystem::path> placed =
        placeModuleInFolderForCodePage(configPath().parent_path(), rows);
    if (!placed) {
        GTEST_SKIP() << "no folder for code page " << GetACP();
    }
    const std::filesystem::path& folder = *placed;
    open();
    for (const char* name : {"Beta", "Alpha"}) {
        typeName(name);
        click(IDC_SAVE);
    }
    DestroyWindow(dialog_);
    loadAsAtStart();
    open();
    EXPECT_TRUE(shownMessages.empty());
    EXPECT_EQ(listedNames(), std::vector<std::string>({"Alpha", "Beta"}));
    EXPECT_EQ(text(IDC_NAME), "Alpha");
    EXPECT_TRUE(std::filesystem::exists(folder / "demo.cfg"));
}

}  // namespace
}  // namespace saver
