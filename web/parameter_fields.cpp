/*
 * Turns text into parameter values and back for the page, with the set and the field's descriptor
 * supplied by the caller. A descriptor with a float member pointer takes the decimal path, and one
 * without it the integer path. The rule decides how much of the text counts before the number is
 * read.
 */
#include "parameter_fields.h"

#include <optional>

#include "config/c_characters.h"
#include "config/number_text.h"

namespace saver {

namespace {

// The dialog reads at most this many characters of an edit, and so does the panel.
std::string_view visiblePart(std::string_view text, TextRule rule) {
    return rule == TextRule::LeadingNumber ? text.substr(0, fieldTextBufferSize - 1) : text;
}

// The length test comes first, so front() is never called on empty text. Leading white space is
// refused even when the length covers it.
bool isWhole(std::string_view text, std::size_t numberLength) {
    return numberLength != 0 && numberLength == text.size() && !isCWhiteSpace(text.front());
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

std::string storeParameterText(ParameterSet& set, const ParameterName& field, std::string_view text,
                               TextRule rule) {
    const std::string_view read = visiblePart(text, rule);
    const bool whole = rule == TextRule::WholeText;
    if (field.floatField != nullptr) {
        // Under WholeText, "12 px" is refused because its number ends before the text does;
        // LeadingNumber takes the 12.
        const std::optional<float> value =
            !whole || isWhole(read, decimalFieldLength(read)) ? readFloatField(read) : std::nullopt;
        if (!value) {
            return std::string(field.name) + " takes a decimal number such as 0.07, not " +
                   quoted(text);
        }
        // Written only once a value exists, so a refused text leaves the set untouched.
        set.*field.floatField = *value;
        return {};
    }
    const std::optional<std::int32_t> value =
        !whole || isWhole(read, integerFieldLength(read)) ? readInt32Field(read) : std::nullopt;
    if (!value) {
        return std::string(field.name) +
               " takes a whole number from -2147483648 to 2147483647, not " + quoted(text);
    }
    set.*field.integerField = *value;
    return {};
}

std::string parameterText(const ParameterSet& set, const ParameterName& field) {
    return field.floatField != nullptr ? writeFloatField(set.*field.floatField)
                                       : writeInt32Field(set.*field.integerField);
}

double parameterValue(const ParameterSet& set, const ParameterName& field) {
    // A double's 53-bit significand holds every float and every 32-bit integer without rounding.
    return field.floatField != nullptr ? double(set.*field.floatField)
                                       : double(set.*field.integerField);
}

}  // namespace saver
