// The readers of the options whose values need more than a copy: the geometry and the window,
// the delay, the visual, a configuration file's set and the parameters.
#include "option_values.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>

#include "config/config_file.h"
#include "config/parameter_text.h"
#include "set_names.h"

namespace saver {

namespace {

// X keeps ids in 29 bits.
constexpr unsigned long largestWindowId = 0x1FFFFFFF;

// True only when the number takes up the whole text. from_chars skips no spaces and takes no plus
// sign, so " 12" and "+12" fail. "12x" fails too but leaves 12 in `value`, so callers pass a
// variable of their own and use it only on success.
template <typename Number>
bool readWhole(std::string_view text, Number& value, int base) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    return !text.empty() && error == std::errc{} && stop == end;
}

// X keeps a window's size and place in 16 bits, its width and height at most this.
constexpr std::uint64_t largestWindowSide = 32767;

// False when a run of digits in the text stands for more than a window's side can be.
bool numbersFitX(std::string_view text) {
    // Each run of digits is checked by itself and signs are passed over: in "640x40000" the 640
    // passes and the 40000 is refused. A number too large even for 64 bits comes back as an error
    // and is refused as well.
    for (std::size_t at = 0; at < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[at]))) {
            ++at;
            continue;
        }
        std::uint64_t value = 0;
        const auto [stop, error] =
            std::from_chars(text.data() + at, text.data() + text.size(), value);
        if (error != std::errc{} || value > largestWindowSide) {
            return false;
        }
        // The character at `at` was a digit, so `stop` lies beyond it and the loop moves on.
        at = std::size_t(stop - text.data());
    }
    return true;
}

// Only `a` is lowered, so `b` must be in lower case already. The cast matters, since tolower is
// undefined for a negative char.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) {
            return false;
        }
    }
    return true;
}

// Why the file cannot be read, or empty when `set` now holds the set. Without a name the file's
// current set is read, and a current name that no record has gives the defaults, as on Windows.
std::string readConfigSet(const std::string& path, const std::string* typedName,
                          ParameterSet& set) {
    SetSearch search;
    if (typedName == nullptr) {
        search = findCurrentParameterSet(path, set);
        if (search == SetSearch::NotFound) {
            applyDefaultParameters(set);
            return {};
        }
    } else {
        // Converted before its length is checked, because the limit counts bytes as stored: 19
        // umlauts are 38 bytes in UTF-8 but 19 in Windows-1252.
        const std::optional<std::string> stored = storedSetName(*typedName);
        if (!stored) {
            return "--set " + inQuotes(*typedName) +
                   ": the name cannot be put from the locale's encoding into Windows-1252, the "
                   "code page of set names";
        }
        if (stored->size() >= nameFieldSize) {
            return inQuotes(path) + " holds no set named " + inQuotes(*typedName) +
                   ": a name is at most 19 characters long";
        }
        // Zero-filled and longer than the name by the check above, so the copy fits and a zero
        // ends it.
        char field[nameFieldSize] = {};
        std::memcpy(field, stored->data(), stored->size());
        search = findParameterSet(path, field, set);
    }
    const std::string wanted =
        typedName == nullptr ? "its current set" : "a set named " + inQuotes(*typedName);
    switch (search) {
        case SetSearch::Found:
            return {};
        case SetSearch::NoFile:
            return "cannot open the configuration file " + inQuotes(path);
        case SetSearch::CutHeader:
            return inQuotes(path) + " is no configuration file: it ends within its 20-byte header";
        case SetSearch::CutRecord:
            return inQuotes(path) + " is damaged: it ends within a record, before " + wanted;
        case SetSearch::NotFound:
            // Drops the "a " to give "holds no set named ...". Only a typed name gets here, since
            // a missing current set has returned with the defaults.
            return inQuotes(path) + " holds no " + wanted.substr(2);
    }
    return {};
}

}  // namespace

std::string readGeometryOption(SaverOptions& options, const SaverOption&,
                               const TypedOption& typed) {
    // XParseGeometry needs a text that ends in a zero, which a view does not promise.
    const std::string text(typed.value);
    if (!numbersFitX(text)) {
        return std::string(typed.typed) + " takes sizes and places of at most " +
               std::to_string(largestWindowSide) + ", the most that X takes, not " + inQuotes(text);
    }
    OwnGeometry& geometry = options.geometry;
    // Only the parts named in the mask are written, so the others must not be read without asking
    // it, as ownPlace does. A second -geometry replaces the mask: "+10+10" after "640x480" brings
    // back the default size.
    geometry.mask = XParseGeometry(text.c_str(), &geometry.left, &geometry.top, &geometry.width,
                                   &geometry.height);
    const bool zeroSize = ((geometry.mask & WidthValue) && geometry.width == 0) ||
                          ((geometry.mask & HeightValue) && geometry.height == 0);
    if (geometry.mask == NoValue || zeroSize) {
        return std::string(typed.typed) +
               " takes WIDTHxHEIGHT+LEFT+TOP or a part of it, such as 640x480, not " +
               inQuotes(text);
    }
    return {};
}

std::string readWindowIdOption(SaverOptions& options, const SaverOption&,
                               const TypedOption& typed) {
    if (!readWindowId(std::string(typed.value), options.window)) {
        return std::string(typed.typed) + " takes a window id such as 0x2a00007 or 44040199, not " +
               inQuotes(typed.value);
    }
    // Set only once the id is accepted, so a refused one leaves the place as it was.
    options.place = DrawingPlace::GivenWindow;
    return {};
}

std::string readDelayOption(SaverOptions& options, const SaverOption&, const TypedOption& typed) {
    const std::string_view text = typed.value;
    std::uint32_t delay = 0;
    // The type sets the range: 4294967296 overflows and "-1" is no unsigned number, so both are
    // refused, as is "10ms" for its rest. 0 is allowed.
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), delay);
    if (text.empty() || error != std::errc{} || stop != text.data() + text.size()) {
        return std::string(typed.typed) + " takes microseconds from 0 to 4294967295, not " +
               inQuotes(text);
    }
    options.delayMicroseconds = delay;
    return {};
}

std::string checkVisualOption(SaverOptions&, const SaverOption&, const TypedOption& typed) {
    static constexpr std::string_view names[] = {
        "default",   "best",        "mono",        "gray",       "grey",
        "color",     "colour",      "staticgray",  "staticgrey", "grayscale",
        "greyscale", "staticcolor", "pseudocolor", "truecolor",  "directcolor"};
    // The value is checked but not stored, so it does not alter the run. The names above are in
    // lower case, as equalIgnoringCase needs.
    for (const std::string_view name : names) {
        if (equalIgnoringCase(typed.value, name)) {
            return {};
        }
    }
    unsigned long id = 0;
    // A visual id is written like a window id, so the same reader checks its form; the number
    // itself is dropped.
    if (readWindowId(std::string(typed.value), id)) {
        return {};
    }
    return std::string(typed.typed) +
           " takes default, best, mono, gray, color, a visual class such as TrueColor or a "
           "visual id, not " +
           inQuotes(typed.value);
}

std::string readConfigOption(SaverOptions& options, const SaverOption&, const TypedOption& typed) {
    const std::string path(typed.value);
    std::error_code unused;
    // With an error code given, a failing status call does not throw. A missing file passes both
    // tests below and is left to readConfigSet to report.
    const std::filesystem::file_status status = std::filesystem::status(path, unused);
    if (std::filesystem::is_directory(status)) {
        return inQuotes(path) + " is a directory, not a configuration file";
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return inQuotes(path) + " is no regular file, so no configuration file";
    }
    options.configPath = path;
    // The set goes into the same parameters that storeParameterOption changes, so what remains
    // depends on which action runs last.
    return readConfigSet(path, typed.companion, options.parameters);
}

std::string storeParameterOption(SaverOptions& options, const SaverOption& option,
                                 const TypedOption& typed) {
    // Not null, since addParameterOptions gives each row with this action its parameter.
    const ParameterName& parameter = *option.parameter;
    if (!option.percentOfDefault) {
        return storeParameterText(options.parameters, parameter, typed.value, TextRule::WholeText,
                                  typed.typed);
    }
    const std::optional<double> percent = readWholeDecimal(typed.value);
    if (!percent) {
        return decimalRefusal(typed.typed, "150", typed.value);
    }
    ParameterSet defaults{};
    applyDefaultParameters(defaults);
    // Taken from the default, not from the value held now, so repeating the option does not
    // compound: with a default of 2, 150 gives 3 each time, whatever a configuration file set
    // before.
    options.parameters.*parameter.floatField =
        static_cast<float>(double(defaults.*parameter.floatField) * *percent / 100.0);
    return {};
}

bool readWindowId(const std::string& text, unsigned long& id) {
    // The prefix is cut off because from_chars does not take it: "0x2a00007" is read as "2a00007"
    // and gives 44040199. A bare "0x" counts as decimal and fails at the x.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string_view digits = hex ? std::string_view(text).substr(2) : std::string_view(text);
    unsigned long value = 0;
    // 0 is refused because it stands for no window. `id` is written only on success, which
    // rootPlace relies on.
    if (!readWhole(digits, value, hex ? 16 : 10) || value == 0 || value > largestWindowId) {
        return false;
    }
    id = value;
    return true;
}

}  // namespace saver
