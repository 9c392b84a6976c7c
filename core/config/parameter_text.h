#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/parameter_names.h"
#include "config/parameter_set.h"

namespace saver {

// The rules by which a front end takes a parameter's value from a text that a person typed (a
// command-line option, a field of the web page), and the sentences that refuse one, the same in
// every front end. Nothing here calls the platform, so every build, WebAssembly included, has it.

// How much of a text counts. An editor reads as the Windows dialog reads its edits: the number
// at the start of the first 99 characters, the rest ignored. A command line or an address must
// hold the number and nothing else, with no blank before or after it.
enum class TextRule { LeadingNumber, WholeText };

// Whether the parameter holds a whole number (the counts), else a decimal one.
bool holdsWholeNumber(const ParameterName& parameter);

// The text in double quotes, as a refusal shows what was typed.
std::string inQuotes(std::string_view text);

// Stores the number in `text` in the parameter's field of `set` when the rule takes it. Returns
// the one sentence that tells why not, naming the parameter as `shownName` ("--total-number" on
// a command line, "total-number" in an address), else empty.
std::string storeParameterText(ParameterSet& set, const ParameterName& parameter,
                               std::string_view text, TextRule rule, std::string_view shownName);

// The decimal number that the whole text is, read as a decimal field reads it but not narrowed
// to a float; none when the text is not such a number and nothing else.
std::optional<double> readWholeDecimal(std::string_view text);

// The sentence that refuses a text that is no decimal number, with an example of one.
std::string decimalRefusal(std::string_view shownName, std::string_view example,
                           std::string_view text);

}  // namespace saver
