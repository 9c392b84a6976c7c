#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "config/parameter_set.h"
#include "tests/support/temp_folder.h"

namespace saver::fixture {

// A 20-byte name field: `bytes`, which carry their own NUL if they have one, then `filler`.
std::string nameField(std::string_view bytes, char filler = '\0');

// A set of that name whose 44 parameter bytes follow from `seed`: sets of nearby seeds differ in
// every parameter byte, and the bytes include negative numbers, zeros and NaN patterns.
ParameterSet makeSet(std::string_view nameBytes, int seed, char filler = '\0');

std::string bytesOf(const ParameterSet& set);

// The 64 file bytes of makeSet(nameBytes, seed, filler).
std::string record(std::string_view nameBytes, int seed, char filler = '\0');

// Points the module-path seam at "demo.scr" in a folder of the test's own, so that the
// configuration file is "demo.cfg" there; the platform's source is back after the test.
class ConfigFileTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the fake module lie at `module`; the file then follows the path rule from there.
    static void placeModule(const std::filesystem::path& module);

    std::filesystem::path configPath() const { return folder.path() / "demo.cfg"; }

    TempFolder folder;
};

}  // namespace saver::fixture
