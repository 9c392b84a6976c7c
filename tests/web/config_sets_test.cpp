// Opening a Windows flock.cfg on the page: a whole file becomes the configuration file and lists
// its sets through the core's reader; a cut or foreign one changes nothing.
#include "config_sets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/config_records.h"
#include "support/temp_folder.h"

namespace saver {
namespace {

using fixture::nameField;
using fixture::record;
using namespace std::string_literals;

// Each test goes through open(), which writes the bytes to a file beside the configuration and
// hands it to openConfigFile. An empty string means success, anything else is the problem as text.
// The list in `sets` outlives the call, so a later readListedSet can meet a configuration file
// that has changed since.
class ConfigSetsTest : public fixture::ConfigFileTest {
  protected:
    // Puts `bytes` where the page puts an opened file, and opens it.
    std::string open(const std::string& bytes) {
        const std::filesystem::path opened = folder() / "opened.cfg";
        fixture::placeFileBytes(opened, bytes);
        return openConfigFile(sets, opened);
    }

    ConfigSets sets;
};

// A header of 20 bytes and two records of 64 make 148 bytes. The header names the second set, so a
// list that put the current set first would not pass for file order.
const std::string twoSets = nameField("Calm") + record("Busy", 1) + record("Calm", 2);

TEST_F(ConfigSetsTest, AWholeFileListsItsSetsInFileOrder) {
    ASSERT_EQ(open(twoSets), "");
    EXPECT_EQ(sets.names, (std::vector<std::string>{"Busy", "Calm"}));
    EXPECT_EQ(fixture::readFileBytes(configPath()), twoSets) << "it is the configuration file now";
    EXPECT_FALSE(std::filesystem::exists(folder() / "opened.cfg"));

    ParameterSet chosen;
    ASSERT_EQ(readListedSet(sets, 1, chosen), "");
    EXPECT_EQ(fixture::bytesOf(chosen), record("Calm", 2));
    // Places count from 0, so with two sets listed, 2 is the first place beyond the end.
    EXPECT_EQ(readListedSet(sets, 2, chosen), "the list holds no such set");
}

TEST_F(ConfigSetsTest, EachOfTwoSetsOfOneNameIsChosenByItsPlace) {
    const std::string twins = nameField("") + record("Twin", 3) + record("Twin", 4);
    ASSERT_EQ(open(twins), "");
    EXPECT_EQ(sets.names, (std::vector<std::string>{"Twin", "Twin"}));
    // The later twin is read first and the same variable is used again, so a lookup by name, which
    // would give one record for both places, fails one of the two comparisons.
    ParameterSet chosen;
    ASSERT_EQ(readListedSet(sets, 1, chosen), "");
    EXPECT_EQ(fixture::bytesOf(chosen), record("Twin", 4)) << "the second";
    ASSERT_EQ(readListedSet(sets, 0, chosen), "");
    EXPECT_EQ(fixture::bytesOf(chosen), record("Twin", 3)) << "the first";
}

TEST_F(ConfigSetsTest, ASetNoLongerInTheFileIsNotRun) {
    ASSERT_EQ(open(twoSets), "");
    // 20 + 64 + 63 is 147 bytes, one short of the whole file: the first record is complete and the
    // second lacks its last byte. The list still holds two names, so place 1 is valid there and
    // the refusal has to come from reading the file again.
    fixture::placeFileBytes(configPath(), twoSets.substr(0, 20 + 64 + 63));
    // Zeroed at the start so that the comparison below can show that a refused read writes nothing
    // into it.
    ParameterSet chosen = {};
    EXPECT_EQ(readListedSet(sets, 1, chosen), "the configuration file no longer holds that set");
    EXPECT_EQ(fixture::bytesOf(chosen), std::string(64, '\0')) << "left as it was";
}

TEST_F(ConfigSetsTest, ANameThatFillsItsFieldIsListedWhole) {
    // The name is 20 characters long and leaves no room for a terminating zero, so its end has to
    // come from the width of the field.
    ASSERT_EQ(open(nameField("") + record("ABCDEFGHIJKLMNOPQRST", 5, 'x')), "");
    EXPECT_EQ(sets.names, (std::vector<std::string>{"ABCDEFGHIJKLMNOPQRST"}));
    ParameterSet chosen;
    ASSERT_EQ(readListedSet(sets, 0, chosen), "");
    EXPECT_EQ(fixture::bytesOf(chosen), record("ABCDEFGHIJKLMNOPQRST", 5, 'x'));
}

TEST_F(ConfigSetsTest, AFileTheReaderCannotTakeWholeChangesNothing) {
    const std::string cutHeader =
        "it is no flock configuration: it ends within the 20 bytes that name its current set";
    const std::string cutRecord =
        "it is cut short or is no flock configuration: its sets take 64 bytes each, and it ends "
        "within one";
    struct Case {
        const char* label;
        std::string bytes;
        std::string problem;
    };
    // The length decides each case: below 20 bytes the header is cut, and beyond it the rest must
    // be a multiple of 64, and not zero. The text has 25 bytes, which leaves 5 after the header,
    // so it is reported as a cut record. The s suffix keeps the zeros in the 7-byte case, which a
    // plain literal would lose at the first one.
    const Case cases[] = {
        {"empty", "", cutHeader},
        {"cut within the header", "Calm\0\0\0"s, cutHeader},
        {"cut within the first set", twoSets.substr(0, 20 + 30), cutRecord},
        {"cut within the last set", twoSets.substr(0, twoSets.size() - 1), cutRecord},
        {"one byte beyond the last set", twoSets + "x", cutRecord},
        {"no set after the header", nameField("Calm"), "it holds no parameter set"},
        {"text, not a configuration", "[flock]\ntotal-number=200\n", cutRecord},
    };
    const std::string before = nameField("Old") + record("Old", 9);
    for (const Case& c : cases) {
        // Set anew for every case, with a list and a file that agree, so a change made by one case
        // cannot hide or cause a failure in the next.
        sets.names = {"Old"};
        fixture::placeFileBytes(configPath(), before);
        EXPECT_EQ(open(c.bytes), c.problem) << c.label;
        EXPECT_EQ(sets.names, std::vector<std::string>{"Old"}) << c.label;
        EXPECT_EQ(fixture::readFileBytes(configPath()), before) << c.label;
        // The opened file is removed after a refusal too, not only once it has become the
        // configuration.
        EXPECT_FALSE(std::filesystem::exists(folder() / "opened.cfg")) << c.label;
    }
}

}  // namespace
}  // namespace saver
