// Searching a given file for one set, by name or by the current name, and telling what stood
// in the way: the reading that the X11 saver's --config option reports from.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "config/config_file.h"
#include "support/config_records.h"
#include "support/temp_folder.h"

namespace saver {
namespace {

using namespace std::string_view_literals;
using fixture::bytesOf;
using fixture::nameField;
using fixture::record;

using ConfigSearch = fixture::ConfigFileTest;

// Lets a mismatch read as two words and not two numbers. Without a default, a compiler that warns
// about unhandled enumerators can point here when SetSearch gains one.
const char* describe(SetSearch search) {
    switch (search) {
        case SetSearch::Found:
            return "Found";
        case SetSearch::NoFile:
            return "NoFile";
        case SetSearch::CutHeader:
            return "CutHeader";
        case SetSearch::CutRecord:
            return "CutRecord";
        case SetSearch::NotFound:
            return "NotFound";
    }
    return "?";
}

TEST_F(ConfigSearch, FindsASetOrSaysWhyNot) {
    struct Case {
        const char* label;
        std::optional<std::string> file;
        std::optional<std::string_view> name;  // none: the file's current name
        SetSearch search;
        std::string found;  // the record that fills the set, when one does
    };
    const std::string calm = record("calm\0"sv, 1);
    const std::string busy = record("busy\0"sv, 2);
    const std::string busyHeader = nameField("busy\0"sv);
    // A cut at the end matters just when the search gets that far: "calm" ahead of 10 stray bytes
    // is Found, while "busy" with 63 of its 64 bytes gives CutRecord and not NotFound. An empty
    // file counts as a cut header, because NoFile is kept for a missing one.
    const Case cases[] = {
        {"no file", std::nullopt, "calm"sv, SetSearch::NoFile, ""},
        {"no file, current name", std::nullopt, std::nullopt, SetSearch::NoFile, ""},
        {"empty file", "", "calm"sv, SetSearch::CutHeader, ""},
        {"header cut short", busyHeader.substr(0, 19), std::nullopt, SetSearch::CutHeader, ""},
        {"named set", busyHeader + calm + busy, "calm"sv, SetSearch::Found, calm},
        {"current set", busyHeader + calm + busy, std::nullopt, SetSearch::Found, busy},
        {"names differ in case", busyHeader + calm, "Calm"sv, SetSearch::NotFound, ""},
        {"current name without a record", busyHeader + calm, std::nullopt, SetSearch::NotFound, ""},
        {"header alone", busyHeader, "calm"sv, SetSearch::NotFound, ""},
        {"the set lies before a cut record", busyHeader + calm + busy.substr(0, 10), "calm"sv,
         SetSearch::Found, calm},
        {"the set is the cut record", busyHeader + calm + busy.substr(0, 63), std::nullopt,
         SetSearch::CutRecord, ""},
    };
    for (const Case& c : cases) {
        fixture::placeFileBytes(configPath(), c.file);
        ParameterSet set{};
        const ParameterSet untouched = set;
        // Left without a value because both branches below assign it.
        SetSearch search;
        if (c.name) {
            // Zeroed first, so the bytes behind the copied name are NUL. The copy relies on a name
            // of at most nameFieldSize bytes; "calm" takes 4.
            char field[nameFieldSize] = {};
            std::memcpy(field, c.name->data(), c.name->size());
            search = findParameterSet(configPath().string(), field, set);
        } else {
            search = findCurrentParameterSet(configPath().string(), set);
        }
        EXPECT_STREQ(describe(search), describe(c.search)) << c.label;
        // A search that finds nothing must leave the set as it was. This differs from
        // loadCurrentParameters, which falls back to the defaults, and it lets the caller report
        // the reason without losing what the set held.
        EXPECT_EQ(bytesOf(set), c.found.empty() ? bytesOf(untouched) : c.found) << c.label;
    }
}

}  // namespace
}  // namespace saver
