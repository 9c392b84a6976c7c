/*
 * Checks how the configuration file's path follows from the module's path, by replacing what comes
 * after the last dot with cfg. The table tries this rule on plain strings, and the fixture tests
 * then move the module and check that the path, the writers and the readers follow it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "config/config_file.h"
#include "support/config_records.h"

namespace saver {
namespace {

// The dot is looked for in the whole path, so one in a folder's name counts when the file has
// none. Without any dot .cfg is appended, but an empty path stays empty and does not become
// ".cfg".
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
        EXPECT_EQ(configPathForModule(c.module).string(), c.config) << c.label;
    }
}

class ConfigFilePath : public fixture::ConfigFileTest {};

// A path kept from the first call would still name the old module's file after placeModule.
TEST_F(ConfigFilePath, FollowsTheModuleAtEveryCall) {
    EXPECT_EQ(configFilePath().native(), configPath().native());
    placeModule(folder() / "other.scr");
    EXPECT_EQ(configFilePath().native(), (folder() / "other.cfg").native());
}

TEST_F(ConfigFilePath, AFolderOutsideTheAnsiCodePageIsWrittenAndReadBack) {
    // Cyrillic, which a Western ANSI code page cannot hold.
    const std::filesystem::path moduleFolder = folder() / std::filesystem::path(u8"Заставка");
    std::filesystem::create_directory(moduleFolder);
    placeModule(moduleFolder / "demo.scr");
    const ParameterSet stored = fixture::makeSet("Night", 3);
    storeParameterSet(stored);
    setCurrentName(stored.name);
    EXPECT_EQ(fixture::byteDifference(fixture::nameField("Night") + fixture::record("Night", 3),
                                      fixture::readFileBytes(moduleFolder / "demo.cfg")),
              "");
    // Counts the entries, because a name spoilt by conversion could leave a second file that
    // reading demo.cfg would not reveal.
    const auto entries = std::distance(std::filesystem::directory_iterator(moduleFolder),
                                       std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1) << "demo.cfg and nothing else in the folder";
    ParameterSet loaded{};
    loadCurrentParameters(loaded);
    EXPECT_EQ(fixture::bytesOf(loaded), fixture::bytesOf(stored));
}

}  // namespace
}  // namespace saver
