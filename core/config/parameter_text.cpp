// The rules by which every front end takes a parameter's value from a typed text, and the
// sentences that refuse one, kept once so that the command line and the page say the same.
#include "config/parameter_text.h"

#include <cstdint>

#include "config/c_characters.h"
#include "config/number_text.h"

namespace saver {

namespace {

// The dialog reads at most this many characters of an edit, and so do the editors like it.
std::string_view visiblePart(std::string_view text, TextRule rule) {
    return rule == TextRule::LeadingNumber ? text.substr(0, fieldTextBufferSize - 1) : text;
}

// The readers take the number at the start of a text and ignore what follows; under the whole
// text rule what follows (or a blank before) is a mistake, so the number must be all of it.
bool isWhole(std::string_view text, std::size_t numberLength) {
    return numberLength != 0 && numberLength == text.size() && !isCWhiteSpace(text.front());
}

std::string wholeNumberRefusal(std::string_view shownName, std::string_view text) {
    return std::string(shownName) + " takes a whole number from -2147483648 to 2147483647, not " +
           inQuotes(text);
}

}  // namespace

bool holdsWholeNumber(const ParameterName& parameter) {
    return parameter.integerField != nullptr;
}

// Built by appending: GCC 12 warns of an overlap (-Wrestrict) that a sum of a literal and a
// string does not have.
std::string inQuotes(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 2);
    result.append(1, '"').append(text).append(1, '"');
    return result;
}

std::string storeParameterText(ParameterSet& set, const ParameterName& parameter,
                               std::string_view text, TextRule rule, std::string_view shownName) {
    const std::string_view read = visiblePart(text, rule);
    const bool whole = rule == TextRule::WholeText;
    if (!holdsWholeNumber(parameter)) {
        const std::optional<float> value =
            !whole || isWhole(read, decimalFieldLength(read)) ? readFloatField(read) : std::nullopt;
        if (!value) {
            return decimalRefusal(shownName, "0.07", text);
        }
        set.*parameter.floatField = *value;
        return {};
    }
    const std::optional<std::int32_t> value =
        !whole || isWhole(read, integerFieldLength(read)) ? readInt32Field(read) : std::nullopt;
    if (!value) {
        return wholeNumberRefusal(shownName, text);
    }
    set.*parameter.integerField = *value;
    return {};
}

std::optional<double> readWholeDecimal(std::string_view text) {
    return isWhole(text, decimalFieldLength(text)) ? readFieldDouble(text) : std::nullopt;
}

std::string decimalRefusal(std::string_view shownName, std::string_view example,
                           std::string_view text) {
    return std::string(shownName) + " takes a decimal number such as " + std::string(example) +
           ", not " + inQuotes(text);
}

}  // namespace saver
