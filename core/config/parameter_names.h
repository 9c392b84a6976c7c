#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "config/parameter_set.h"

namespace saver {

// A field of the parameter set under the name it has outside the program, in the X11 saver's
// options and the web page's address: "total-number" for totalNumber. Exactly one of the two
// fields is set.
struct ParameterName {
    const char* name;
    float ParameterSet::*floatField;
    std::int32_t ParameterSet::*integerField;
};

// The eleven parameters, the counts first.
std::span<const ParameterName> parameterNames();

// The parameter of that name, or none.
const ParameterName* findParameterName(std::string_view name);

}  // namespace saver
