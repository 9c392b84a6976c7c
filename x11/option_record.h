#pragma once

// One option of the X11 saver as its table holds it, and what an option's action is given: the
// record that the table, the readers of option values and the command line share.
#include <string>
#include <string_view>

#include "config/parameter_names.h"
#include "saver_settings.h"

namespace saver {

// An option as it was met on the command line: the name as typed ("-geometry" or "--geometry"),
// so that a refusal names what the user wrote, and its value.
struct TypedOption {
    std::string_view typed;
    std::string_view value;        // empty for a switch
    const std::string* companion;  // the value of the companion option typed right after it
};

struct SaverOption;

// What an option does with what was typed; returns the one line that tells why the value
// cannot be used, else empty.
using OptionAction = std::string (*)(SaverOptions& options, const SaverOption& option,
                                     const TypedOption& typed);

// One option of the program, as a hack's option table holds it: its name without dashes, its
// value's name in --help (empty for a switch), the default --help shows (empty for none), its
// line of help (empty for an option that --help names only in a group) and what it does. A
// companion is an option that may follow it at once and goes with it, as --set follows --config.
// A parameter option names its parameter and whether it sets a share of the default.
struct SaverOption {
    std::string name;
    std::string valueName;
    std::string defaultText;
    std::string help;
    OptionAction apply;
    std::string companion;
    const ParameterName* parameter = nullptr;
    bool percentOfDefault = false;

    bool takesValue() const { return !valueName.empty(); }
};

}  // namespace saver
