#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/parameter_names.h"
#include "config/parameter_set.h"

namespace saver {

// How much of a text counts. The panel's edits read as the Windows dialog reads its edits: the
// number at the start of the first 99 characters, the rest ignored, and a text without a
// number leaves the field as it was. The address must hold the number and nothing else.
enum class TextRule { LeadingNumber, WholeText };

// Stores the number in `text` in the field of `set` when the rule takes it. Returns the one
// sentence that tells why not, else empty.
std::string storeParameterText(ParameterSet& set, const ParameterName& field, std::string_view text,
                               TextRule rule);

// The field's value as the dialog shows it: a whole number, or fixed with six decimals.
std::string parameterText(const ParameterSet& set, const ParameterName& field);

// The field's value widened to double, exact for both kinds of field.
double parameterValue(const ParameterSet& set, const ParameterName& field);

}  // namespace saver
