// The command line of the X11 saver: what each option sets, and a configuration file written by
// the core's own writer read back through --config.
#include "saver_options.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "option_values.h"
#include "support/config_records.h"
#include "support/default_parameters.h"
#include "support/temp_folder.h"

namespace saver {
namespace {

using fixture::defaultParameters;

using fixture::bytesOf;
using fixture::makeSet;

// One command line and what it should lead to. Fields the arguments don't touch hold the defaults
// (own window, window 0, a delay of 10000, no frame rate), so a row also fails when an option
// changes something besides its own value.
struct OptionCase {
    const char* label;
    std::vector<std::string> arguments;
    DrawingPlace place;
    unsigned long window;
    std::uint32_t delay;
    bool fps;
    void (*expect)(ParameterSet&);  // changes the defaults into the expected set
};
const auto same = [](ParameterSet&) {};
// Rows with one dash and with two stand side by side because both spellings are taken. The
// hexadecimal and the decimal window id are the same number: 0x2a00007 is 44040199.
const OptionCase optionCases[] = {
    {"nothing: own window, defaults", {}, DrawingPlace::OwnWindow, 0, 10000, false, same},
    {"root, one dash", {"-root"}, DrawingPlace::Root, 0, 10000, false, same},
    {"root, two dashes", {"--root"}, DrawingPlace::Root, 0, 10000, false, same},
    {"window id in hex",
     {"-window-id", "0x2a00007"},
     DrawingPlace::GivenWindow,
     0x2a00007,
     10000,
     false,
     same},
    {"window id in decimal",
     {"--window-id", "44040199"},
     DrawingPlace::GivenWindow,
     44040199,
     10000,
     false,
     same},
    {"delay 0", {"--delay", "0"}, DrawingPlace::OwnWindow, 0, 0, false, same},
    {"delay and fps", {"-delay", "20000", "-fps"}, DrawingPlace::OwnWindow, 0, 20000, true, same},
    {"total number",
     {"--total-number", "200"},
     DrawingPlace::OwnWindow,
     0,
     10000,
     false,
     [](ParameterSet& p) { p.totalNumber = 200; }},
    {"negative panic number, as the dialog takes a pasted sign",
     {"--panic-number", "-2"},
     DrawingPlace::OwnWindow,
     0,
     10000,
     false,
     [](ParameterSet& p) { p.panicNumber = -2; }},
    {"plus sign",
     {"--crowd-number", "+9"},
     DrawingPlace::OwnWindow,
     0,
     10000,
     false,
     [](ParameterSet& p) { p.crowdNumber = 9; }},
    {"considered number",
     {"--considered-number", "1"},
     DrawingPlace::OwnWindow,
     0,
     10000,
     false,
     [](ParameterSet& p) { p.consideredNumber = 1; }},
    {"visibility range",
     {"--visibility-range", "0.3"},
     DrawingPlace::OwnWindow,
     0,
     10000,
     false,
     [](ParameterSet& p) { p.visibilityRange = 0.3f; }},
    {"exponent",
     {"--rotation-speed", "1e-3"},
     DrawingPlace::OwnWindow,
     0,
     10000,
     false,
     [](ParameterSet& p) { p.rotationSpeed = 0.001f; }},
    {"no integer digits",
     {"--normal-speed", ".5"},
     DrawingPlace::OwnWindow,
     0,
     10000,
     false,
     [](ParameterSet& p) { p.normalSpeed = 0.5f; }},
    {"no fraction digits",
     {"--crowd-speed", "5."},
     DrawingPlace::OwnWindow,
     0,
     10000,
     false,
     [](ParameterSet& p) { p.crowdSpeed = 5.0f; }},
    {"beyond the float range, as the dialog narrows it",
     {"--panic-speed", "1e39"},
     DrawingPlace::OwnWindow,
     0,
     10000,
     false,
     [](ParameterSet& p) { p.panicSpeed = std::numeric_limits<float>::infinity(); }},
    {"acceleration and deceleration",
     {"--acceleration", "0.5", "--deceleration", "2E-1"},
     DrawingPlace::OwnWindow,
     0,
     10000,
     false,
     [](ParameterSet& p) {
         // Both parameters have to arrive from one command line. 2E-1 also covers the capital
         // exponent letter and gives 0.2.
         p.acceleration = 0.5f;
         p.deceleration = 0.2f;
     }},
    {"the later option wins",
     {"--total-number", "5", "--total-number", "7"},
     DrawingPlace::OwnWindow,
     0,
     10000,
     false,
     [](ParameterSet& p) { p.totalNumber = 7; }},
};

// The parameter sets are compared as bytes, so a value that lands in the wrong parameter, or
// differs only in its last bit, fails the row.
TEST(SaverOptions, WhatEachOptionSets) {
    for (const OptionCase& c : optionCases) {
        const OptionsReading reading = readSaverOptions(c.arguments);
        ParameterSet expected = defaultParameters();
        c.expect(expected);
        EXPECT_EQ(reading.error, "") << c.label;
        EXPECT_EQ(reading.options.place, c.place) << c.label;
        EXPECT_EQ(reading.options.window, c.window) << c.label;
        EXPECT_EQ(reading.options.delayMicroseconds, c.delay) << c.label;
        EXPECT_EQ(reading.options.showFps, c.fps) << c.label;
        EXPECT_EQ(bytesOf(reading.options.parameters), bytesOf(expected)) << c.label;
    }
}

TEST(SaverOptions, WindowIds) {
    struct Case {
        const char* text;
        bool read;
        unsigned long id;
    };
    // An X resource id has its top three bits clear, so 0x1fffffff is the greatest id taken and
    // 0x20000000 the first refused. Zero means no window in X and is refused as well. The other
    // refused texts have no digits at all or hold something besides them: a letter, a sign or a
    // space.
    const Case cases[] = {
        {"0x2a00007", true, 0x2a00007},
        {"0X2A00007", true, 0x2a00007},
        {"44040199", true, 44040199},
        {"0x1fffffff", true, 0x1fffffff},
        {"0x20000000", false, 0},
        {"0", false, 0},
        {"0x", false, 0},
        {"12a", false, 0},
        {"-1", false, 0},
        {"", false, 0},
        {" 5", false, 0},
        {"0x-5", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at 0 for each case, so a refused text has to leave 0 here and not part of a
        // number, such as the 12 of 12a.
        unsigned long id = 0;
        EXPECT_EQ(readWindowId(c.text, id), c.read) << '"' << c.text << '"';
        EXPECT_EQ(id, c.id) << '"' << c.text << '"';
    }
}

// A file written as the Windows dialog writes it: two stored sets, the second one current.
class ConfigOption : public fixture::ConfigFileTest {
  protected:
    void SetUp() override {
        ConfigFileTest::SetUp();
        storeParameterSet(first);
        storeParameterSet(second);
        // The current name is that of the second record, so a reader that simply took the first
        // record would fail the tests.
        setCurrentName(second.name);
    }

    // Puts the fixture's path in place of an argument that is exactly FILE, so the tables can be
    // written without the path. The list is taken by value, which leaves the case's own arguments
    // as they were.
    OptionsReading read(std::vector<std::string> arguments) {
        for (std::string& argument : arguments) {
            if (argument == "FILE") {
                argument = configPath().string();
            }
        }
        return readSaverOptions(arguments);
    }

    // Appended: GCC 12 warns wrongly (-Wrestrict) of a literal summed with a string.
    std::string quotedPath() const {
        return std::string(1, '"').append(configPath().string()).append(1, '"');
    }

    // Both sets exist before SetUp runs and stores them, and the tests compare what is read with
    // these same objects.
    const ParameterSet first = makeSet("calm", 3);
    const ParameterSet second = makeSet("busy", 11);
};

// Options act from left to right and --config replaces the whole parameter set: a total number of
// 9 holds when it comes after the file and is overwritten when it comes before. --set picks the
// record by name; without it the current name in the file decides.
TEST_F(ConfigOption, ReadsTheSetTheProgramWouldLoad) {
    struct Case {
        const char* label;
        std::vector<std::string> arguments;
        const ParameterSet* source;
        std::int32_t totalNumber;  // expected, after the options that follow the file
    };
    const Case cases[] = {
        {"current set", {"--config", "FILE"}, &second, second.totalNumber},
        {"named set", {"--config", "FILE", "--set", "calm"}, &first, first.totalNumber},
        {"named set, one dash", {"-config", "FILE", "-set", "busy"}, &second, second.totalNumber},
        {"an option after the file overrides it",
         {"--config", "FILE", "--total-number", "9"},
         &second,
         9},
        {"the file overrides an option before it",
         {"--total-number", "9", "--config", "FILE"},
         &second,
         second.totalNumber},
    };
    for (const Case& c : cases) {
        const OptionsReading reading = read(c.arguments);
        // The stored record is expected back unchanged, its name included, apart from the total
        // number.
        ParameterSet expected = *c.source;
        expected.totalNumber = c.totalNumber;
        EXPECT_EQ(reading.error, "") << c.label;
        EXPECT_EQ(bytesOf(reading.options.parameters), bytesOf(expected)) << c.label;
    }
}

// An unknown current name is no error, unlike an unknown name given with --set: the reading
// succeeds with the default parameters.
TEST_F(ConfigOption, ACurrentNameWithoutARecordGivesTheDefaults) {
    char unknown[nameFieldSize] = "never stored";
    setCurrentName(unknown);
    const OptionsReading reading = read({"--config", "FILE"});
    EXPECT_EQ(reading.error, "");
    EXPECT_EQ(bytesOf(reading.options.parameters), bytesOf(defaultParameters()));
}

TEST_F(ConfigOption, ACutRecordIsDamage) {
    struct Case {
        const char* label;
        std::vector<std::string> arguments;
        // The end of the message, which says what was being looked for when the file ran out.
        const char* error;
    };
    const std::string current = fixture::nameField("busy");
    // The file is the current name followed by the records in order. The record of calm is whole
    // and that of busy stops after 40 bytes, so a search for busy passes the first record and
    // meets the end of the file within the second.
    fixture::placeFileBytes(configPath(), current + bytesOf(first) + bytesOf(second).substr(0, 40));
    const Case cases[] = {
        {"current set", {"--config", "FILE"}, "its current set"},
        {"named set", {"--config", "FILE", "--set", "busy"}, "a set named \"busy\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read(c.arguments).error,
                  quotedPath() + " is damaged: it ends within a record, before " + c.error)
            << c.label;
    }
    // The damage lies behind the record of calm, so it must not keep that set from being read.
    const OptionsReading before = read({"--config", "FILE", "--set", "calm"});
    EXPECT_EQ(before.error, "") << "a set before the cut record";
    EXPECT_EQ(bytesOf(before.options.parameters), bytesOf(first));
}

// Names stored by Windows in Windows-1252 and typed in UTF-8, as in most Linux terminals.
TEST_F(ConfigOption, FindsANameTypedInTheLocalesEncoding) {
    // Windows-1252 has one byte for each accented letter here, C9 and E9, where UTF-8 takes two.
    // The typed name is therefore five bytes long and the stored one three, and they match only
    // after a conversion.
    const ParameterSet summer = makeSet("\xC9t\xE9", 5);
    const ParameterSet swarm = makeSet("Sch\xF6ner Schwarm", 7);
    storeParameterSet(summer);
    storeParameterSet(swarm);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    const OptionsReading found = read({"--config", "FILE", "--set", "\u00C9t\u00E9"});
    const OptionsReading other = read({"--config", "FILE", "--set", "Sch\u00F6ner Schwarm"});
    // C9 opens a two-byte sequence in UTF-8 and the letter t cannot continue it, so the name is
    // refused although the file holds these very bytes.
    const OptionsReading raw = read({"--config", "FILE", "--set", "\xC9t\xE9"});
    // The locale belongs to the whole process, so it is set back before the expectations and later
    // tests don't run under it. The readings already hold their results.
    std::setlocale(LC_CTYPE, "C");
    EXPECT_EQ(found.error, "");
    EXPECT_EQ(bytesOf(found.options.parameters), bytesOf(summer));
    EXPECT_EQ(other.error, "");
    EXPECT_EQ(bytesOf(other.options.parameters), bytesOf(swarm));
    EXPECT_EQ(raw.error,
              "--set \"\xC9t\xE9\": the name cannot be put from the locale's encoding into "
              "Windows-1252, the code page of set names")
        << "the stored bytes are no UTF-8";
}

TEST_F(ConfigOption, SetsThatCannotBeRead) {
    struct Case {
        const char* label;
        std::vector<std::string> arguments;
        const char* error;
    };
    const std::string path = quotedPath();
    // Names are compared with their case, so Calm does not find calm. A name of 20 characters
    // would leave no room in the field for its closing zero, so it gets the same message about the
    // limit of 19 as one of 21.
    const Case cases[] = {
        {"no such name", {"--config", "FILE", "--set", "Calm"}, " holds no set named \"Calm\""},
        {"a name longer than the field",
         {"--config", "FILE", "--set", "twenty-one characters"},
         " holds no set named \"twenty-one characters\": a name is at most 19 characters long"},
        {"a name that fills the field",
         {"--config", "FILE", "--set", "twenty characters!!!"},
         " holds no set named \"twenty characters!!!\": a name is at most 19 characters long"},
        {"set without its name", {"--config", "FILE", "--set"}, "--set needs a value"},
        {"config without its file", {"--config"}, "--config needs a value"},
    };
    for (const Case& c : cases) {
        const OptionsReading reading = read(c.arguments);
        // Messages about the file's contents begin with its quoted path, which is known only at
        // run time. Their text in the table starts with the space that follows the path, and that
        // space tells them from the messages about a missing value.
        const bool namesFile = std::string(c.error)[0] == ' ';
        EXPECT_EQ(reading.error, (namesFile ? path : "") + c.error) << c.label;
    }
}

}  // namespace
}  // namespace saver
