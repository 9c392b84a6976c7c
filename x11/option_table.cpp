// The program's options as one table, as a hack's option table is: the parser reads the command
// line through it and --help is written from it, so that a new option is one row here.
#include "option_table.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "config/parameter_text.h"
#include "option_values.h"

namespace saver {

namespace {

// The empty result accepts the option and nothing is stored, so a value given to -bg or -xrm has
// no effect.
std::string noAction(SaverOptions&, const SaverOption&, const TypedOption&) {
    return {};
}

// The set that --set names can only be the one of the file before it.
std::string refuseLoneSet(SaverOptions&, const SaverOption&, const TypedOption& typed) {
    // A set typed right after --config reaches readConfigOption as the companion instead of coming
    // through this action.
    return std::string(typed.typed) +
           " names a set of the file that --config reads, so it follows --config FILE";
}

// What the options that take nothing but a flag or a text do.
std::string chooseRoot(SaverOptions& options, const SaverOption&, const TypedOption&) {
    // chooseOwnWindow and readWindowIdOption write this same field, so the last of the three to
    // run decides the place.
    options.place = DrawingPlace::Root;
    return {};
}
std::string chooseOwnWindow(SaverOptions& options, const SaverOption&, const TypedOption&) {
    options.place = DrawingPlace::OwnWindow;
    return {};
}
std::string setTitle(SaverOptions& options, const SaverOption&, const TypedOption& typed) {
    // Copied into the options, since the typed value is only a view of text held elsewhere.
    options.title = typed.value;
    return {};
}
std::string setResourceName(SaverOptions& options, const SaverOption&, const TypedOption& typed) {
    options.resourceName = typed.value;
    return {};
}
std::string startIconic(SaverOptions& options, const SaverOption&, const TypedOption&) {
    options.iconic = true;
    return {};
}
std::string setDisplay(SaverOptions& options, const SaverOption&, const TypedOption& typed) {
    options.displayName = typed.value;
    return {};
}
std::string showFps(SaverOptions& options, const SaverOption&, const TypedOption&) {
    options.showFps = true;
    return {};
}
std::string hideFps(SaverOptions& options, const SaverOption&, const TypedOption&) {
    // Undoes showFps, so of the two options the one applied last counts.
    options.showFps = false;
    return {};
}
std::string listSets(SaverOptions& options, const SaverOption&, const TypedOption&) {
    options.listSets = true;
    return {};
}
std::string makeSynchronous(SaverOptions& options, const SaverOption&, const TypedOption&) {
    options.synchronous = true;
    return {};
}
std::string showHelp(SaverOptions& options, const SaverOption&, const TypedOption&) {
    options.showHelp = true;
    return {};
}
std::string showVersion(SaverOptions& options, const SaverOption&, const TypedOption&) {
    options.showVersion = true;
    return {};
}

// A row of an option that sets no parameter.
SaverOption row(std::string name, std::string valueName, std::string defaultText, std::string help,
                OptionAction apply, std::string companion = {}) {
    // The values follow the order of SaverOption's fields. The parameter stays null, so a row made
    // here must not use storeParameterOption, which follows that pointer unchecked.
    return {std::move(name),
            std::move(valueName),
            std::move(defaultText),
            std::move(help),
            apply,
            std::move(companion),
            nullptr,
            false};
}

// The options of the program and of every hack; those without help are named in --help's
// prose as a group.
std::vector<SaverOption> fixedOptions() {
    // Taken from the constants that ownPlace falls back on, so --help shows the size really used.
    const std::string ownSize =
        std::to_string(defaultOwnWidth) + "x" + std::to_string(defaultOwnHeight);
    const std::string delay = std::to_string(defaultDelayMicroseconds);
    // The order of the rows is their order in --help. An empty value name makes a switch, and an
    // empty help text keeps the row out of the list while findSaverOption still finds it. Of the
    // rows without help, "visual" has its value checked, while those with noAction take whatever
    // is typed.
    return {
        row("root", "", "", "draw where XScreenSaver asks (see below)", chooseRoot),
        row("window-id", "ID", "", "draw on the given window", readWindowIdOption),
        row("window", "", "", "draw in a window of its own, as by default", chooseOwnWindow),
        row("geometry", "GEOMETRY", ownSize, "its window's size and place", readGeometryOption),
        row("title", "TITLE", defaultOwnTitle, "its window's title", setTitle),
        row("name", "NAME", programName, "its WM_CLASS name", setResourceName),
        row("iconic", "", "", "start it as an icon", startIconic),
        row("display", "DISPLAY", "", "the X display, not $DISPLAY", setDisplay),
        row("delay", "MICROSECONDS", delay, "wait between frames", readDelayOption),
        row("fps", "", "", "show the frame rate at the bottom left", showFps),
        row("no-fps", "", "", "do not show it, as by default", hideFps),
        row("config", "FILE", "", "read a flock.cfg of the Windows saver", readConfigOption, "set"),
        row("set", "NAME", "", "its set of that name, not its current one", refuseLoneSet),
        row("list-sets", "", "", "list the sets of the --config file", listSets),
        row("sync", "", "", "make every X request wait for the server", makeSynchronous),
        row("synchronous", "", "", "the same, under the name Xt gives it", makeSynchronous),
        row("visual", "VISUAL", "", "", checkVisualOption),
        row("install", "", "", "", noAction),
        row("noinstall", "", "", "", noAction),
        row("mono", "", "", "", noAction),
        row("pair", "", "", "", noAction),
        row("bg", "COLOUR", "", "", noAction),
        row("background", "COLOUR", "", "", noAction),
        row("fg", "COLOUR", "", "", noAction),
        row("foreground", "COLOUR", "", "", noAction),
        row("xrm", "RESOURCE", "", "", noAction),
        row("help", "", "", "list the options", showHelp),
        row("h", "", "", "", showHelp),
        row("version", "", "", "tell the version", showVersion),
    };
}

// Each parameter's line of help, by its name.
std::string parameterHelp(std::string_view name) {
    // The names here must match those of parameterNames() letter for letter, as the loop below
    // compares them whole.
    static constexpr std::pair<std::string_view, std::string_view> lines[] = {
        {"total-number", "the number of creatures"},
        {"panic-number", "panics when it sees this few"},
        {"crowd-number", "crowded when it sees this many"},
        {"considered-number", "nearest ones a panic steers to"},
        {"visibility-range", "how far a creature sees"},
        {"rotation-speed", "gain from an angle to a turn"},
        {"normal-speed", "speed at ease"},
        {"crowd-speed", "speed in a crowd"},
        {"panic-speed", "speed in a panic"},
        {"acceleration", "gain of a rise in speed"},
        {"deceleration", "gain of a fall in speed"},
    };
    for (const auto& [parameter, line] : lines) {
        if (parameter == name) {
            return std::string(line);
        }
    }
    // A parameter without a line here still works as an option, but describeSaverOptions leaves it
    // out for its empty help.
    return {};
}

// The shortest decimal that reads back as the same float, as the man page writes the defaults.
std::string shortestDecimal(float value) {
    // Without a precision, to_chars writes just the digits needed: the float nearest to 0.1 gives
    // "0.1", not "0.100000001". The fixed format rules out an exponent, and 64 characters hold the
    // longest such text of a float. No ending zero is written, so the string is built up to `end`.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    return std::string(text, end);
}

// Each parameter under its own name, then each decimal one again in percent of its default.
void addParameterOptions(std::vector<SaverOption>& options) {
    // The defaults come from the same function that fills a set, so --help cannot differ from
    // them.
    ParameterSet defaults{};
    applyDefaultParameters(defaults);
    // Each row keeps a pointer to its parameter, so what parameterNames() hands out must live as
    // long as the table.
    for (const ParameterName& parameter : parameterNames()) {
        // Decides which of the two member pointers is followed, and whether --help shows the value
        // as N or X.
        const bool whole = holdsWholeNumber(parameter);
        const std::string shown = whole ? std::to_string(defaults.*parameter.integerField)
                                        : shortestDecimal(defaults.*parameter.floatField);
        options.push_back({parameter.name, whole ? "N" : "X", shown, parameterHelp(parameter.name),
                           storeParameterOption, "", &parameter, false});
    }
    // A second pass, so that the percent rows stand together after all the plain ones.
    // Whole-number parameters get none, since storeParameterOption writes a percentage through
    // floatField.
    for (const ParameterName& parameter : parameterNames()) {
        if (!holdsWholeNumber(parameter)) {
            options.push_back({std::string(parameter.name) + "-percent", "P", "100",
                               "in percent of its default", storeParameterOption, "", &parameter,
                               true});
        }
    }
}

}  // namespace

// Built once, at the first call, and not changed afterwards, so the span and the pointers that
// findSaverOption returns stay good for the whole run.
std::span<const SaverOption> saverOptions() {
    static const std::vector<SaverOption> table = [] {
        std::vector<SaverOption> options = fixedOptions();
        addParameterOptions(options);
        return options;
    }();
    return table;
}

// The name must match in full and in case; an abbreviation finds nothing. The first match wins, so
// a second row of the same name would never be reached.
const SaverOption* findSaverOption(std::string_view name) {
    for (const SaverOption& option : saverOptions()) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

std::string describeSaverOptions() {
    constexpr std::size_t helpColumn = 32;
    std::string text;
    for (const SaverOption& option : saverOptions()) {
        if (option.help.empty()) {
            continue;
        }
        std::string line = "  --" + option.name;
        if (option.takesValue()) {
            line += " " + option.valueName;
        }
        // Help starts at column 32, or two spaces after a longer option: a line of 8 characters is
        // padded to 32, one of 35 to 37. Resizing to 32 alone would cut the longer one short.
        line.resize(std::max(helpColumn, line.size() + 2), ' ');
        line += option.help;
        if (!option.defaultText.empty()) {
            line += " (default " + option.defaultText + ")";
        }
        text += line + "\n";
    }
    return text;
}

}  // namespace saver
