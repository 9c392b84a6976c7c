#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/parameter_set.h"

namespace saver {

// The command-line option of one field of the parameter set, named after the field:
// "total-number" sets totalNumber. Exactly one of the two fields is set. A percent option
// ("acceleration-percent") sets its float field to that share of the field's default, so that
// a slider of whole numbers reaches every useful value.
struct ParameterOption {
    const char* name;  // without the leading dashes
    float ParameterSet::*floatField;
    std::int32_t ParameterSet::*integerField;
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
