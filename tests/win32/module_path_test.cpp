#include "module_path.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace saver {
namespace {

using ::testing::IsEmpty;

TEST(ModulePath, TheSystemNamesTheRunningExecutable) {
    const std::wstring path = readModulePath(MAX_PATH);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).filename().string(), "win32_tests.exe");
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(moduleConfigFilePath().filename().string(), "win32_tests.cfg");
}

TEST(ModulePath, APathThatFillsTheRoomIsNeverUsed) {
    const std::wstring path = readModulePath(MAX_PATH);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(readModulePath(path.size() + 1), path) << "room for the path and its end";
    EXPECT_THAT(readModulePath(path.size()), IsEmpty()) << "room cut one short";
    EXPECT_THAT(readModulePath(path.size() / 2), IsEmpty()) << "room for half the path";
    EXPECT_THAT(readModulePath(0), IsEmpty()) << "no room";
}

// The test command runs a copy of these tests from a folder named "Заставка", which code page
// 1252 cannot hold: its ANSI name would be "????????", a folder that does not exist.
TEST(ModulePathOutsideTheCodePage, NamesTheFolderAndTheFileBesideTheModule) {
    if (std::getenv("SAVER_TEST_FOLDER") == nullptr) {
        GTEST_SKIP() << "the test command runs this from a folder named in Cyrillic";
    }
    // Under a code page that can hold the folder's name, such as UTF-8, the test would pass
    // without showing anything.
    ASSERT_EQ(GetACP(), 1252u) << "the folder is named for code page 1252";
    const std::filesystem::path module = readModulePath(MAX_PATH);
    // Escapes keep the expected name independent of the encoding in which the compiler reads the
    // source.
    EXPECT_TRUE(module.parent_path().filename() ==
                std::filesystem::path(L"\u0417\u0430\u0441\u0442\u0430\u0432\u043a\u0430"))
        << "the module lies in " << module.parent_path().filename().wstring();
    EXPECT_TRUE(std::filesystem::is_regular_file(module));
    const std::filesystem::path config = moduleConfigFilePath();
    EXPECT_EQ(config.parent_path(), module.parent_path());
    EXPECT_EQ(config.filename().string(), "win32_tests.cfg");
}

}  // namespace
}  // namespace saver
