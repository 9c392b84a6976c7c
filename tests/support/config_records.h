#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "config/parameter_set.h"
#include "temp_folder.h"

namespace saver::fixture {

// A 20-byte name field: `bytes`, which carry their own NUL if they have one, then `filler`.
std::string nameField(std::string_view bytes, char filler = '\0');

// A set of that name whose 44 parameter bytes follow from `seed`: sets of nearby seeds differ in
// every parameter byte, and the bytes include negative numbers, zeros and NaN patterns.
ParameterSet makeSet(std::string_view nameBytes, int seed, char filler = '\0');

// The default set under `name`, every byte after the name zero.
ParameterSet namedSet(std::string_view name);

std::string bytesOf(const ParameterSet& set);

// The 64 file bytes of makeSet(nameBytes, seed, filler).
std::string record(std::string_view nameBytes, int seed, char filler = '\0');

// Points the core's configuration path at "demo.cfg" beside a fake module "demo.scr" in a folder
// of its own, missing at the start; the path before it is back when it goes.
class ConfigFolder {
  public:
    ConfigFolder();
    ~ConfigFolder();
    ConfigFolder(const ConfigFolder&) = delete;
    ConfigFolder& operator=(const ConfigFolder&) = delete;

    // Makes the fake module lie at `module`; the file then follows the path rule from there.
    static void placeModule(const std::filesystem::path& module);

    const std::filesystem::path& folder() const { return folder_.path(); }
    std::filesystem::path configPath() const { return folder() / "demo.cfg"; }
    // The file's bytes; empty when there is no file.
    std::string configBytes() const;
    void writeConfig(const std::string& bytes) const;

  private:
    TempFolder folder_;
    std::filesystem::path (*previousPath_)();
};

// The same for a whole test.
class ConfigFileTest : public ::testing::Test {
  protected:
    static void placeModule(const std::filesystem::path& module) {
        ConfigFolder::placeModule(module);
    }
    std::filesystem::path configPath() const { return config_.configPath(); }
    const std::filesystem::path& folder() const { return config_.folder(); }

  private:
    ConfigFolder config_;
};

}  // namespace saver::fixture
