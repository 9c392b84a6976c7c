/*
 * Turns the command line into a SaverOptions, or into one line of error text. readSaverOptions
 * hands the arguments to an OptionReader, whose readAll calls readOne until the arguments run out
 * or an error is set. readOne strips the dashes and picks a branch by name; a branch that needs a
 * value fetches it through takeValue, which moves the shared index at_ on, so that a value is not
 * read again as an option. Parameter values, from options or from a configuration file, land in
 * the same ParameterSet, which is why their order counts.
 */
#include "saver_options.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <charconv>
#include <cstring>

#include "config/config_file.h"
#include "parameter_options.h"

namespace saver {

namespace {

// X keeps ids in 29 bits.
constexpr unsigned long largestWindowId = 0x1FFFFFFF;

// Options that every XScreenSaver hack takes and that change nothing here: the flock has its
// own colours and draws with the window's visual and colour map, in one window.
constexpr std::string_view ignoredSwitches[] = {"install", "noinstall", "mono", "pair"};
constexpr std::string_view ignoredWithValue[] = {"visual", "bg",         "background",
                                                 "fg",     "foreground", "xrm"};

template <std::size_t count>
bool isOneOf(const std::string_view (&names)[count], const std::string& name) {
    for (const std::string_view known : names) {
        if (name == known) {
            return true;
        }
    }
    return false;
}

// True when the whole text is one number that fits the type: "12ab" stops at the a and is refused,
// as are an empty text, a leading space or plus sign, and a minus sign for an unsigned type. After
// "12ab" the value already holds 12, so callers must not use it when this returns false.
template <typename Number>
bool readWhole(std::string_view text, Number& value, int base) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    return !text.empty() && error == std::errc{} && stop == end;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The option's name without its dashes, or empty when the argument is no option.
std::string optionName(const std::string& argument) {
    // "--root" and "-root" both give "root". A lone "-" or "--" passes neither test and counts as
    // no option.
    if (argument.size() > 2 && argument.compare(0, 2, "--") == 0) {
        return argument.substr(2);
    }
    if (argument.size() > 1 && argument[0] == '-' && argument[1] != '-') {
        return argument.substr(1);
    }
    return {};
}

// Why the set cannot be read, or empty when `set` now holds it. Without a name the file's current
// set is read, and a current name that no record has gives the defaults, as on Windows.
std::string readConfigSet(const std::string& path, const std::string* name, ParameterSet& set) {
    SetSearch search;
    if (name == nullptr) {
        search = findCurrentParameterSet(path, set);
        if (search == SetSearch::NotFound) {
            // Options read earlier may have changed the set already, so the defaults are written
            // again here.
            applyDefaultParameters(set);
            return {};
        }
    } else {
        // A name as long as the field would leave no room for the zero byte that ends it.
        if (name->size() >= nameFieldSize) {
            return quoted(path) + " holds no set named " + quoted(*name) +
                   ": names have at most 19 characters";
        }
        // Filled with zeros first, so that the bytes after a shorter name are zero in the search.
        char field[nameFieldSize] = {};
        std::memcpy(field, name->data(), name->size());
        search = findParameterSet(path, field, set);
    }
    const std::string wanted = name == nullptr ? "its current set" : "a set named " + quoted(*name);
    switch (search) {
        case SetSearch::Found:
            return {};
        case SetSearch::NoFile:
            return "cannot open the configuration file " + quoted(path);
        case SetSearch::CutHeader:
            return quoted(path) + " is no configuration file: it ends within its 20-byte header";
        case SetSearch::CutRecord:
            return quoted(path) + " is damaged: it ends within a record, before " + wanted;
        case SetSearch::NotFound:
            // Only a named search gets here, since a missing current set has returned above.
            // Cutting the "a " off makes the message read: holds no set named "x".
            return quoted(path) + " holds no " + wanted.substr(2);
    }
    return {};
}

// Walks the arguments once from front to back; at_ is the next one not yet taken, and reading_
// gathers the result.
class OptionReader {
  public:
    explicit OptionReader(const std::vector<std::string>& arguments) : arguments_(arguments) {
        applyDefaultParameters(reading_.options.parameters);
    }

    OptionsReading readAll() {
        // Stops at the first error, so the options returned beside an error hold just what was
        // read up to it.
        while (at_ < arguments_.size() && reading_.error.empty()) {
            readOne();
        }
        return reading_;
    }

  private:
    void readOne() {
        // Steps past the option before handling it, so that takeValue finds the argument after it.
        const std::string& argument = arguments_[at_++];
        const std::string name = optionName(argument);
        SaverOptions& options = reading_.options;
        // These names are matched first, so a parameter option that shared one of them would never
        // be reached. The parameter options come next, then the standard ones, and a name that
        // none of them knows is an error.
        if (name == "root") {
            options.place = DrawingPlace::Root;
        } else if (name == "window") {
            options.place = DrawingPlace::OwnWindow;
        } else if (name == "window-id") {
            readGivenWindow();
        } else if (name == "delay") {
            readDelay();
        } else if (name == "fps" || name == "no-fps") {
            options.showFps = name == "fps";
        } else if (name == "help" || name == "h") {
            options.showHelp = true;
        } else if (name == "version") {
            options.showVersion = true;
        } else if (name == "config") {
            readConfig();
        } else if (name == "set") {
            // A --set that directly follows --config FILE is taken by readConfig, so one that
            // arrives here has no file to go with.
            fail("--set names a set of the file that --config reads, so it follows --config FILE");
        } else if (!readParameter(name, argument) && !readStandardOption(name)) {
            fail("unknown option " + quoted(argument) + " (" + programName + " --help lists them)");
        }
    }

    // False means only that the name is no parameter option. A missing or bad value still returns
    // true, with the error set, so that it is not reported as an unknown option as well.
    bool readParameter(const std::string& name, const std::string& argument) {
        const ParameterOption* option = findParameterOption(name);
        if (option == nullptr) {
            return false;
        }
        if (const std::string* text = takeValue(argument)) {
            fail(storeParameterOption(reading_.options.parameters, *option, *text));
        }
        return true;
    }

    // The X options of every hack; false when the name is none of them.
    bool readStandardOption(const std::string& name) {
        SaverOptions& options = reading_.options;
        if (name == "sync") {
            options.synchronous = true;
        } else if (name == "display") {
            if (const std::string* text = takeValue("-display")) {
                options.displayName = *text;
            }
        } else if (name == "geometry") {
            readGeometry();
        } else if (isOneOf(ignoredWithValue, name)) {
            // The value is dropped, but it must be taken, or "-bg black" would go on to fail on
            // "black" as an unknown option.
            takeValue("-" + name);
        } else if (!isOneOf(ignoredSwitches, name)) {
            return false;
        }
        return true;
    }

    void readGeometry() {
        if (const std::string* text = takeValue("-geometry")) {
            OwnGeometry& geometry = reading_.options.geometry;
            geometry.mask = XParseGeometry(text->c_str(), &geometry.left, &geometry.top,
                                           &geometry.width, &geometry.height);
            // The mask tells a size given as zero from one not given, as both leave 0 in the
            // field. "640x0" is refused, because X makes no window without height, while "+10+20"
            // passes with its width and height unset.
            const bool zeroSize = ((geometry.mask & WidthValue) && geometry.width == 0) ||
                                  ((geometry.mask & HeightValue) && geometry.height == 0);
            if (geometry.mask == NoValue || zeroSize) {
                fail(
                    "-geometry takes WIDTHxHEIGHT+LEFT+TOP or a part of it, such as 640x480, "
                    "not " +
                    quoted(*text));
            }
        }
    }

    void readGivenWindow() {
        if (const std::string* text = takeValue("--window-id")) {
            if (!readWindowId(*text, reading_.options.window)) {
                fail("--window-id takes a window id such as 0x2a00007 or 44040199, not " +
                     quoted(*text));
            }
            // Set only once the id is good; a later --root or --window still changes the place.
            reading_.options.place = DrawingPlace::GivenWindow;
        }
    }

    void readDelay() {
        if (const std::string* text = takeValue("--delay")) {
            // The 32-bit type sets the upper limit: 4294967296 is out of range and refused, while
            // 0 is accepted and means no wait.
            if (!readWhole(*text, reading_.options.delayMicroseconds, 10)) {
                fail("--delay takes microseconds from 0 to 4294967295, not " + quoted(*text));
            }
        }
    }

    void readConfig() {
        const std::string* path = takeValue("--config");
        if (path == nullptr) {
            return;
        }
        const std::string* name = nullptr;
        // Looks at the next argument without taking it, so --set counts only directly after the
        // file. In "--config FILE --set NAME --fps" the step below passes "--set", takeValue takes
        // NAME, and at_ is left on "--fps".
        if (at_ < arguments_.size() && optionName(arguments_[at_]) == "set") {
            ++at_;
            name = takeValue("--set");
            if (name == nullptr) {
                return;
            }
        }
        fail(readConfigSet(*path, name, reading_.options.parameters));
    }

    // The argument after the option, or none after telling that it is missing.
    const std::string* takeValue(const std::string& option) {
        // Just the end of the list counts as a missing value. In "--delay --root" the text
        // "--root" is taken as the delay, and readDelay then refuses it.
        if (at_ == arguments_.size()) {
            fail(option + " needs a value");
            return nullptr;
        }
        return &arguments_[at_++];
    }

    void fail(const std::string& error) {
        // An empty error changes nothing, so the result of readConfigSet, empty on success, can be
        // passed straight in.
        if (reading_.error.empty()) {
            reading_.error = error;
        }
    }

    // Held by reference, and takeValue returns pointers into it, so the vector must outlive the
    // reader and not change while it reads.
    const std::vector<std::string>& arguments_;
    std::size_t at_ = 0;
    OptionsReading reading_;
};

}  // namespace

bool readWindowId(const std::string& text, unsigned long& id) {
    // "0x2a00007" loses its first two characters and is read in base 16 as 44040199. A bare "0x"
    // is too short to count as hexadecimal and fails as a decimal number at the x.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string_view digits = hex ? std::string_view(text).substr(2) : std::string_view(text);
    unsigned long value = 0;
    // Zero is X's None and so names no window. The local value keeps the caller's id untouched
    // when the text is refused.
    if (!readWhole(digits, value, hex ? 16 : 10) || value == 0 || value > largestWindowId) {
        return false;
    }
    id = value;
    return true;
}

OptionsReading readSaverOptions(const std::vector<std::string>& arguments) {
    return OptionReader(arguments).readAll();
}

std::string usageText() {
    const std::string name = programName;
    // The 8 are "usage: " and the space after the name, so for the 10 letters of "flocksaver" the
    // next lines start 18 columns in, under the first option.
    const std::string indent(name.size() + 8, ' ');
    return "usage: " + name + " [--root | --window-id ID | --window [--geometry GEOMETRY]]\n" +
           indent + "[--display DISPLAY] [--delay MICROSECONDS] [--fps | --no-fps]\n" + indent +
           "[--config FILE [--set NAME]] [parameter options]\n" + "       " + name +
           " --help | --version\n"
           "Draws the flock in a window of its own (q or Escape ends it), on the window\n"
           "XSCREENSAVER_WINDOW names or else the root window (--root), or on the given window.\n"
           "--delay waits between frames (default " +
           std::to_string(defaultDelayMicroseconds) +
           "); --fps shows the frame rate. --config reads the\n"
           "current set, or the named one, from a configuration file of the Windows saver;\n"
           "the options after it override its values. --sync makes every X request wait.\n"
           "Taken as every XScreenSaver hack takes them, and changing nothing: --install,\n"
           "--noinstall, --mono, --pair, and --visual, --bg, --fg, --xrm with their value.\n"
           "Parameter options; a -percent one sets its parameter to that share of the\n"
           "parameter's default, as the sliders of the settings page give them:\n" +
           describeParameterOptions();
}

}  // namespace saver
