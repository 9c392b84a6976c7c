// The command line of the X11 saver, read through the option table, and the usage text that
// --help prints from it.
#include "saver_options.h"

#include "config/parameter_text.h"
#include "option_table.h"

namespace saver {

namespace {

// The option's name without its dashes, or empty when the argument is no option.
std::string optionName(const std::string& argument) {
    // Requiring more than two characters leaves a bare "--" without a name, and the test below
    // turns it down too because its second character is a dash. "--delay" and "-delay" both give
    // "delay".
    if (argument.size() > 2 && argument.compare(0, 2, "--") == 0) {
        return argument.substr(2);
    }
    if (argument.size() > 1 && argument[0] == '-' && argument[1] != '-') {
        return argument.substr(1);
    }
    return {};
}

// Walks the arguments once from left to right. at_ is the next unread argument, and readOne and
// takeValue both move it on, so a value is not read again as an option. A reader serves for one
// readAll, since its position and result are not reset.
class OptionReader {
  public:
    explicit OptionReader(const std::vector<std::string>& arguments) : arguments_(arguments) {
        // The defaults go in before any option is read, so a parameter that no option touches
        // keeps its default.
        applyDefaultParameters(reading_.options.parameters);
    }

    OptionsReading readAll() {
        while (at_ < arguments_.size() && reading_.error.empty()) {
            readOne();
        }
        // Checked only after the loop, because --config may come after --list-sets.
        if (reading_.error.empty() && reading_.options.listSets &&
            reading_.options.configPath.empty()) {
            fail(
                "--list-sets lists the sets of the file that --config reads, so it needs "
                "--config FILE");
        }
        return reading_;
    }

  private:
    void readOne() {
        const std::string& argument = arguments_[at_++];
        const SaverOption* option = findSaverOption(optionName(argument));
        if (option == nullptr) {
            fail("unknown option " + inQuotes(argument) + " (" + programName +
                 " --help lists them)");
            return;
        }
        TypedOption typed{argument, {}, nullptr};
        if (option->takesValue()) {
            // The next argument is taken whatever it looks like, so a value may start with a dash,
            // but "--delay --fps" makes "--fps" the delay's value.
            const std::string* value = takeValue(argument);
            if (value == nullptr) {
                return;
            }
            typed.value = *value;
        }
        // The companion is recognised only straight after the option and its value, as in
        // "--config FILE --set NAME". Anywhere else it is looked up as an option of its own.
        if (!option->companion.empty() && at_ < arguments_.size() &&
            optionName(arguments_[at_]) == option->companion) {
            const std::string& companionOption = arguments_[at_++];
            typed.companion = takeValue(companionOption);
            if (typed.companion == nullptr) {
                return;
            }
        }
        // An empty result means success, and passing it to fail leaves the error empty, so the
        // loop goes on.
        fail(option->apply(reading_.options, *option, typed));
    }

    // The argument after the option, or none after telling that it is missing.
    const std::string* takeValue(const std::string& option) {
        if (at_ == arguments_.size()) {
            fail(option + " needs a value");
            return nullptr;
        }
        return &arguments_[at_++];
    }

    void fail(const std::string& error) {
        // The first error is the one kept.
        if (reading_.error.empty()) {
            reading_.error = error;
        }
    }

    // Held by reference, and typed.companion points into it, so the vector must outlive the
    // reader.
    const std::vector<std::string>& arguments_;
    std::size_t at_ = 0;
    OptionsReading reading_;
};

}  // namespace

OptionsReading readSaverOptions(const std::vector<std::string>& arguments) {
    return OptionReader(arguments).readAll();
}

std::string usageText() {
    const std::string name = programName;
    // "usage: " is seven characters and the space after the name one more, so the continued lines
    // start under the first bracket.
    const std::string indent(name.size() + 8, ' ');
    return "usage: " + name + " [--root | --window-id ID | --window [--geometry GEOMETRY]]\n" +
           indent + "[--display DISPLAY] [--delay MICROSECONDS] [--fps | --no-fps]\n" + indent +
           "[--config FILE [--set NAME]] [parameter options]\n" + "       " + name +
           " --config FILE --list-sets\n" + "       " + name + " --help | --version\n" +
           describeSaverOptions() +
           "With --root it draws where XScreenSaver asks: on the window XSCREENSAVER_WINDOW\n"
           "names, else on the virtual root a desktop names in __SWM_VROOT, else on the\n"
           "root window. --config reads the current set, or the named one, from a\n"
           "configuration file of the Windows saver; the options after it override its\n"
           "values. A -percent option sets its parameter to that share of the parameter's\n"
           "default, as the sliders of the settings page give them. Options may start with\n"
           "one dash or two. Taken as every XScreenSaver hack takes them, and changing\n"
           "nothing: --install, --noinstall, --mono, --pair, and --bg, --fg, --xrm with\n"
           "their value; --visual takes a visual's class, default, best or id. In a window\n"
           "of its own, q or Escape ends it.\n";
}

}  // namespace saver
