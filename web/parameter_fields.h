#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/parameter_names.h"
#include "config/parameter_set.h"

namespace saver {

// The field's value as the dialog shows it: a whole number, or fixed with six decimals.
std::string parameterText(const ParameterSet& set, const ParameterName& field);

// The field's value widened to double, exact for both kinds of field.
double parameterValue(const ParameterSet& set, const ParameterName& field);

}  // namespace saver
