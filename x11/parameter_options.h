#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/parameter_names.h"
#include "config/parameter_set.h"

namespace saver {

// The command-line option of one parameter, under the parameter's name: "total-number" sets
// totalNumber. A percent option ("acceleration-percent") sets its decimal parameter to that share
// of the parameter's default, so that a slider of whole numbers reaches every useful value.
struct ParameterOption {
    std::string name;  // without the leading dashes
    const ParameterName* parameter;
    bool percentOfDefault;
};

// The option of that name, or none.
const ParameterOption* findParameterOption(std::string_view name);

// Stores `text` in the option's field when it is the number and nothing else, and the
// configuration dialog would store it. Returns the one line that tells why not, else empty.
std::string storeParameterOption(ParameterSet& set, const ParameterOption& option,
                                 std::string_view text);

// Every option with its default, one line each, for the usage text.
std::string describeParameterOptions();

}  // namespace saver
