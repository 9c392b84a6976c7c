/*
 * Pins the configuration file byte by byte: the tables put known bytes on disk, run an operation
 * and compare the whole file or the whole set. The file is a 20-byte header holding the current
 * name, followed by 64-byte records that each begin with their own name field. Storing writes a
 * record, setting the name writes the header, and loading joins the two by looking up the header's
 * name among the records. Names match up to their NUL or the field's end, letter case included,
 * and a record cut short at the end of the file does not count.
 */
#include "config/config_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/config_records.h"
#include "support/temp_folder.h"

namespace saver {
namespace {

using namespace std::string_view_literals;
using fixture::byteDifference;
using fixture::bytesOf;
using fixture::makeSet;
using fixture::nameField;
using fixture::readFileBytes;
using fixture::record;

using ConfigFile = fixture::ConfigFileTest;

// Fills the name field to its last byte, so no NUL ends it. It shares its first 19 bytes with
// nineteenLetters; a comparison that stopped one byte early would take the two for the same name.
const std::string_view twentyLetters = "ABCDEFGHIJKLMNOPQRST"sv;
const std::string_view nineteenLetters = "ABCDEFGHIJKLMNOPQRS\0"sv;

// Hands over a whole field and not just a C string, because the filler behind the NUL is expected
// to reach the header as well.
void setCurrentNameTo(std::string_view bytes, char filler) {
    char field[nameFieldSize];
    // The string from nameField is a temporary that lives to the end of this statement, long
    // enough for the copy.
    std::memcpy(field, nameField(bytes, filler).data(), nameFieldSize);
    setCurrentName(field);
}

// Makes headers and records that end too early. Cutting a record to 63 bytes is the closest miss
// there is.
std::string cut(const std::string& bytes, std::size_t length) {
    return bytes.substr(0, length);
}

// What a set filled before loading holds after falling back to the defaults.
const ParameterSet previous = makeSet("previous\0zz"sv, 50, 'p');

// The expected set is computed from previous, the same starting point as in the load tests, so any
// bytes that applyDefaultParameters leaves alone must come through unchanged.
std::string defaultsOverPrevious() {
    ParameterSet set = previous;
    applyDefaultParameters(set);
    return bytesOf(set);
}

// Headers of a file: one naming "calm", its bytes after the NUL all 'h', and one all zero.
const std::string calmHeader = nameField("calm\0"sv, 'h');
// The header that a store creates when there is none: the current name stays empty until
// setCurrentName fills it.
const std::string zeroHeader(nameFieldSize, '\0');

// A file before, one operation on it, and every byte of the file after.
struct WriteCase {
    const char* label;
    // No value stands for a missing file, which is a different case from "", a file of no bytes.
    std::optional<std::string> before;
    // A plain function pointer, so the lambdas in the table can capture nothing and work with
    // constants at namespace scope.
    void (*operation)();
    std::string after;
};
// Built at start-up out of calmHeader and zeroHeader, so it must stay below them: such objects of
// one file are initialised in the order of their definitions. For the sizes, take the new name
// stored over a partial record: 20 + 64 + 40 = 124 bytes before, the new record starts at byte 84
// over the 40 stray bytes, and the file ends at 148.
const WriteCase writeCases[] = {
    {"set name on a missing file writes exactly the given field", std::nullopt,
     [] { setCurrentNameTo("calm\0"sv, 'q'); }, nameField("calm\0"sv, 'q')},
    {"set name replaces only the header", calmHeader + record("a\0"sv, 1) + record("b\0"sv, 2),
     [] { setCurrentNameTo("b\0"sv, 'q'); },
     nameField("b\0"sv, 'q') + record("a\0"sv, 1) + record("b\0"sv, 2)},
    {"set name completes a file shorter than the header", "ab",
     [] { setCurrentNameTo("calm\0"sv, 'q'); }, nameField("calm\0"sv, 'q')},
    {"set name leaves a partial record alone", calmHeader + cut(record("a\0"sv, 1), 30),
     [] { setCurrentNameTo(twentyLetters, 'q'); },
     std::string(twentyLetters) + cut(record("a\0"sv, 1), 30)},
    {"store into a missing file writes 20 zero bytes and the record", std::nullopt,
     [] { storeParameterSet(makeSet("calm\0"sv, 9, 's')); },
     zeroHeader + record("calm\0"sv, 9, 's')},
    {"store into an empty file writes 20 zero bytes and the record", "",
     [] { storeParameterSet(makeSet("calm\0"sv, 9)); }, zeroHeader + record("calm\0"sv, 9)},
    {"store after set name on a missing file appends the first record", calmHeader,
     [] { storeParameterSet(makeSet("calm\0"sv, 9)); }, calmHeader + record("calm\0"sv, 9)},
    {"store over a stored name keeps length and order",
     calmHeader + record("a\0"sv, 1) + record("calm\0"sv, 2) + record("b\0"sv, 3),
     [] { storeParameterSet(makeSet("calm\0"sv, 9)); },
     calmHeader + record("a\0"sv, 1) + record("calm\0"sv, 9) + record("b\0"sv, 3)},
    {"store under a new name appends and keeps the current name",
     calmHeader + record("a\0"sv, 1) + record("b\0"sv, 2),
     [] { storeParameterSet(makeSet("c\0"sv, 9)); },
     calmHeader + record("a\0"sv, 1) + record("b\0"sv, 2) + record("c\0"sv, 9)},
    {"store over duplicates replaces only the first",
     calmHeader + record("calm\0"sv, 1) + record("x\0"sv, 2) + record("calm\0"sv, 3),
     [] { storeParameterSet(makeSet("calm\0"sv, 9)); },
     calmHeader + record("calm\0"sv, 9) + record("x\0"sv, 2) + record("calm\0"sv, 3)},
    {"store of a name differing in letter case appends", calmHeader + record("Calm\0"sv, 1),
     [] { storeParameterSet(makeSet("calm\0"sv, 9)); },
     calmHeader + record("Calm\0"sv, 1) + record("calm\0"sv, 9)},
    {"store over a name whose bytes after the NUL differ writes its own bytes",
     calmHeader + record("calm\0"sv, 1, 'r'),
     [] { storeParameterSet(makeSet("calm\0"sv, 9, 's')); },
     calmHeader + record("calm\0"sv, 9, 's')},
    {"store of a 20-character name replaces only the same 20 bytes",
     calmHeader + record(nineteenLetters, 1) + record(twentyLetters, 2),
     [] { storeParameterSet(makeSet(twentyLetters, 9)); },
     calmHeader + record(nineteenLetters, 1) + record(twentyLetters, 9)},
    {"store of a new name writes over a partial record",
     calmHeader + record("a\0"sv, 1) + cut(record("b\0"sv, 2), 40),
     [] { storeParameterSet(makeSet("c\0"sv, 9)); },
     calmHeader + record("a\0"sv, 1) + record("c\0"sv, 9)},
    {"store does not match the name of a partial record",
     calmHeader + cut(record("calm\0"sv, 2), 63), [] { storeParameterSet(makeSet("calm\0"sv, 9)); },
     calmHeader + record("calm\0"sv, 9)},
    {"store over a stored name leaves a partial record alone",
     calmHeader + record("calm\0"sv, 1) + cut(record("b\0"sv, 2), 10),
     [] { storeParameterSet(makeSet("calm\0"sv, 9)); },
     calmHeader + record("calm\0"sv, 9) + cut(record("b\0"sv, 2), 10)},
    {"store into a file shorter than the header keeps its bytes and pads them", "calm",
     [] { storeParameterSet(makeSet("c\0"sv, 9)); },
     "calm" + std::string(16, '\0') + record("c\0"sv, 9)},
    {"the dialog's save: store, then set the name", std::nullopt,
     [] {
         const ParameterSet set = makeSet("calm\0"sv, 9, 's');
         // The store comes first and creates the file with an empty current name. Setting the name
         // then writes all 20 bytes of the field, so the header equals the start of the record,
         // filler 's' included.
         storeParameterSet(set);
         setCurrentName(set.name);
     },
     record("calm\0"sv, 9, 's').substr(0, nameFieldSize) + record("calm\0"sv, 9, 's')},
};

// The rows share one path, so placeFileBytes has to replace what the row before left there, also
// where a row starts without a file.
TEST_F(ConfigFile, WritesChangeExactlyTheHeaderOrTheRecordAsked) {
    for (const WriteCase& c : writeCases) {
        fixture::placeFileBytes(configPath(), c.before);
        c.operation();
        EXPECT_EQ(byteDifference(c.after, readFileBytes(configPath())), "") << c.label;
    }
}

// A header of 19 bytes, a name without a record and a matching record of 63 bytes all lead to the
// defaults, just as a missing file does. The filler takes no part in the match: "calm" with 'x'
// behind it in the header finds "calm" with 'a' behind it, and the set receives the record's
// bytes, not the header's.
TEST_F(ConfigFile, LoadTakesTheFirstRecordOfTheCurrentNameOrTheDefaults) {
    struct Case {
        const char* label;
        std::optional<std::string> file;
        std::string loaded;
    };
    const std::string defaults = defaultsOverPrevious();
    const Case cases[] = {
        {"no file", std::nullopt, defaults},
        {"an empty file", "", defaults},
        {"a file shorter than the header", cut(calmHeader, 19), defaults},
        {"the 20-byte file of a first set name", calmHeader, defaults},
        {"the record of the current name, all 64 bytes",
         nameField("b\0"sv) + record("a\0"sv, 1) + record("b\0"sv, 2, 'x') + record("c\0"sv, 3),
         record("b\0"sv, 2, 'x')},
        {"the first of two records of the name",
         calmHeader + record("calm\0"sv, 1) + record("calm\0"sv, 2), record("calm\0"sv, 1)},
        {"a name differing in letter case does not match",
         nameField("Calm\0"sv) + record("calm\0"sv, 1), defaults},
        {"the record of exactly the current letter case",
         calmHeader + record("Calm\0"sv, 1) + record("calm\0"sv, 2), record("calm\0"sv, 2)},
        {"a current name matching no record",
         nameField("zzz\0"sv) + record("a\0"sv, 1) + record("b\0"sv, 2), defaults},
        {"the empty current name of a created file matches no named record",
         zeroHeader + record("calm\0"sv, 1), defaults},
        {"bytes after the NUL differ", nameField("calm\0"sv, 'x') + record("calm\0"sv, 1, 'a'),
         record("calm\0"sv, 1, 'a')},
        {"a 20-character current name without NUL",
         std::string(twentyLetters) + record(nineteenLetters, 1) + record(twentyLetters, 2),
         record(twentyLetters, 2)},
        {"a partial record of the current name is not used",
         calmHeader + record("a\0"sv, 1) + cut(record("calm\0"sv, 2), 63), defaults},
    };
    for (const Case& c : cases) {
        fixture::placeFileBytes(configPath(), c.file);
        // Starting each row from previous makes a byte that loading failed to fill show up as old
        // content.
        ParameterSet set = previous;
        loadCurrentParameters(set);
        EXPECT_EQ(byteDifference(c.loaded, bytesOf(set)), "") << c.label;
        // Reading must neither create nor repair a file: a missing one stays missing and a partial
        // record stays partial.
        EXPECT_EQ(byteDifference(c.file, readFileBytes(configPath())), "")
            << c.label << ": the file changed";
    }
}

// The list reaches further than loading does: the second "b" is listed, although a lookup by name
// stops at the first. A field that starts with a NUL yields an empty string and still takes its
// place in the list.
TEST_F(ConfigFile, ListYieldsTheNameOfEveryCompleteRecordInFileOrder) {
    struct Case {
        const char* label;
        std::optional<std::string> file;
        // Compared as a vector, so order and repeats count.
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"no file", std::nullopt, {}},
        {"a file shorter than the header", "calm", {}},
        {"the 20-byte file of a first set name", calmHeader, {}},
        {"duplicates and letter cases are all kept",
         calmHeader + record("b\0"sv, 1) + record("Calm\0"sv, 2) + record("a\0"sv, 3) +
             record("calm\0"sv, 4) + record("b\0"sv, 5),
         {"b", "Calm", "a", "calm", "b"}},
        {"a name ends at its NUL or at the field's end",
         calmHeader + record("calm\0xyz"sv, 1, 'q') + record(twentyLetters, 2) +
             record("\0zz"sv, 3, 'z'),
         {"calm", std::string(twentyLetters), ""}},
        {"a partial record is not listed",
         calmHeader + record("a\0"sv, 1) + cut(record("b\0"sv, 2), 63),
         {"a"}},
    };
    for (const Case& c : cases) {
        fixture::placeFileBytes(configPath(), c.file);
        EXPECT_EQ(listParameterSetNames(), c.names) << c.label;
        EXPECT_EQ(byteDifference(c.file, readFileBytes(configPath())), "")
            << c.label << ": the file changed";
    }
}

TEST_F(ConfigFile, AStoredSetComesBackInAll64Bytes) {
    // The bytes behind the NUL are part of the test: "after" must survive storing and loading
    // although the name ends before it.
    const ParameterSet stored = makeSet("calm\0after"sv, 9, 'a');
    storeParameterSet(stored);
    setCurrentName(stored.name);
    ParameterSet loaded = previous;
    loadCurrentParameters(loaded);
    EXPECT_EQ(byteDifference(bytesOf(stored), bytesOf(loaded)), "");
    EXPECT_EQ(listParameterSetNames(), std::vector<std::string>{"calm"});

    // The second set goes through the same cycle in a file that already has one. Since loaded
    // still holds "calm", a header left unchanged would show at once.
    const ParameterSet renamed = makeSet("b\0"sv, 3);
    storeParameterSet(renamed);
    setCurrentName(renamed.name);
    loadCurrentParameters(loaded);
    EXPECT_EQ(byteDifference(bytesOf(renamed), bytesOf(loaded)), "");
    EXPECT_EQ(listParameterSetNames(), (std::vector<std::string>{"calm", "b"}));
}

// The last dot of the whole path is what counts, and here it is in the folder's name:
// My.Savers/demo becomes My.cfg, which lies beside the folder and not inside it.
TEST_F(ConfigFile, AModuleInADottedFolderUsesTheFileCutAtTheFolder) {
    const std::filesystem::path moduleFolder = folder() / "My.Savers";
    std::filesystem::create_directory(moduleFolder);
    placeModule(moduleFolder / "demo");
    const ParameterSet set = makeSet("calm\0"sv, 9);
    storeParameterSet(set);
    setCurrentName(set.name);
    // One header and one record: 20 + 64 = 84 bytes.
    EXPECT_EQ(fixture::folderListing(folder()), "My.Savers\nMy.cfg (84 bytes)\n");
    EXPECT_EQ(byteDifference(record("calm\0"sv, 9).substr(0, nameFieldSize) + record("calm\0"sv, 9),
                             readFileBytes(folder() / "My.cfg")),
              "");
}

// Without a module path the file has no name, so the writers do nothing and the readers behave as
// if the file were missing.
TEST_F(ConfigFile, AnUnknownModulePathReadsAsNoFileAndWritesNothing) {
    placeModule("");
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    // A name made from an empty path would be relative, so the working folder is moved into the
    // test's folder, where a stray file would show in the listing.
    std::filesystem::current_path(folder());
    const ParameterSet set = makeSet("calm\0"sv, 9);
    storeParameterSet(set);
    setCurrentName(set.name);
    ParameterSet loaded = previous;
    loadCurrentParameters(loaded);
    const std::vector<std::string> names = listParameterSetNames();
    // The working folder belongs to the whole process, so it goes back before the checks and other
    // tests find it as it was.
    std::filesystem::current_path(workingFolder);
    EXPECT_EQ(fixture::folderListing(folder()), "");
    EXPECT_EQ(byteDifference(defaultsOverPrevious(), bytesOf(loaded)), "");
    EXPECT_TRUE(names.empty());
}

}  // namespace
}  // namespace saver
