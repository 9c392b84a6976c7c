#include "module_path.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

namespace saver {
namespace {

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
    EXPECT_EQ(readModulePath(path.size()), L"") << "room cut one short";
    EXPECT_EQ(readModulePath(path.size() / 2), L"") << "room for half the path";
    EXPECT_EQ(readModulePath(0), L"") << "no room";
}

}  // namespace
}  // namespace saver
