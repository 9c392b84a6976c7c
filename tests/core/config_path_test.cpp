#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "config/config_file.h"
#include "config/module_path.h"
#include "tests/support/config_records.h"

namespace saver {
namespace {

TEST(ConfigPathForModule, ReplacesEverythingAfterTheLastDot) {
    struct Case {
        const char* label;
        const char* module;
        const char* config;
    };
    const Case cases[] = {
        {"a saver module", "C:\\Savers\\demo.scr", "C:\\Savers\\demo.cfg"},
        {"a longer extension", "C:\\Savers\\demo.exe2", "C:\\Savers\\demo.cfg"},
        {"two dots in the file name", "C:\\Savers\\demo.v2.scr", "C:\\Savers\\demo.v2.cfg"},
        {"a dot only in a folder name", "C:\\My.Savers\\demo", "C:\\My.cfg"},
        {"a dot only in a native folder name", "/opt/My.Savers/demo", "/opt/My.cfg"},
        {"a dot in a folder and the file", "C:\\My.Savers\\demo.scr", "C:\\My.Savers\\demo.cfg"},
        {"a dot at the very end", "C:\\Savers\\demo.", "C:\\Savers\\demo.cfg"},
        {"no dot anywhere", "C:\\Savers\\demo", "C:\\Savers\\demo.cfg"},
        {"no dot in a native path", "/usr/lib/savers/demo", "/usr/lib/savers/demo.cfg"},
        {"an unknown module path", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(configPathForModule(c.module), c.config) << c.label;
    }
}

class ConfigFilePath : public fixture::ConfigFileTest {};

TEST_F(ConfigFilePath, FollowsTheModuleAtEveryCall) {
    EXPECT_EQ(configFilePath(), configPath().string());
    placeModule(folder.path() / "other.scr");
    EXPECT_EQ(configFilePath(), (folder.path() / "other.cfg").string());
}

TEST_F(ConfigFilePath, AFolderOutsideTheAnsiCodePageIsWrittenAndReadBack) {
    // Cyrillic, which a Western ANSI code page cannot hold.
    const std::filesystem::path moduleFolder = folder.path() / std::filesystem::path(u8"Заставка");
    std::filesystem::create_directory(moduleFolder);
    placeModule(moduleFolder / "demo.scr");
    const ParameterSet stored = fixture::makeSet("Night", 3);
    storeParameterSet(stored);
    setCurrentName(stored.name);
    EXPECT_EQ(fixture::byteDifference(fixture::nameField("Night") + fixture::record("Night", 3),
                                      fixture::readFileBytes(moduleFolder / "demo.cfg")),
              "");
    const auto entries = std::distance(std::filesystem::directory_iterator(moduleFolder),
                                       std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1) << "demo.cfg and nothing else in the folder";
    ParameterSet loaded{};
    loadCurrentParameters(loaded);
    EXPECT_EQ(fixture::bytesOf(loaded), fixture::bytesOf(stored));
}

#ifdef _WIN32
const char* const executableName = "core_tests.exe";
#else
const char* const executableName = "core_tests";
#endif

TEST(ModulePath, ThePlatformNamesTheRunningExecutable) {
    const std::string path = platformModulePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).filename().string(), executableName) << path;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    EXPECT_EQ(modulePath, &platformModulePath);
}

TEST(ModulePath, APathThatFillsTheRoomIsNeverUsed) {
    const std::string path = platformModulePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(readModulePath(path.size() + 1), path) << "room for the path and its end";
    EXPECT_EQ(readModulePath(path.size()), "") << "room cut one short";
    EXPECT_EQ(readModulePath(path.size() / 2), "") << "room for half the path";
    EXPECT_EQ(readModulePath(0), "") << "no room";
}

}  // namespace
}  // namespace saver
