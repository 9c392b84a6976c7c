#include "x11/parameter_options.h"

#include <cstdint>

#include "app/c_characters.h"
#include "ui/number_text.h"

namespace saver {

namespace {

constexpr ParameterOption parameterOptions[] = {
    {"total-number", nullptr, &ParameterSet::totalNumber},
    {"panic-number", nullptr, &ParameterSet::panicNumber},
    {"crowd-number", nullptr, &ParameterSet::crowdNumber},
    {"considered-number", nullptr, &ParameterSet::consideredNumber},
    {"visibility-range", &ParameterSet::visibilityRange, nullptr},
    {"rotation-speed", &ParameterSet::rotationSpeed, nullptr},
    {"normal-speed", &ParameterSet::normalSpeed, nullptr},
    {"crowd-speed", &ParameterSet::crowdSpeed, nullptr},
    {"panic-speed", &ParameterSet::panicSpeed, nullptr},
    {"acceleration", &ParameterSet::acceleration, nullptr},
    {"deceleration", &ParameterSet::deceleration, nullptr},
};

std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && isCDigit(text[at])) {
        ++at;
    }
    return at;
}

std::size_t skipSign(std::string_view text, std::size_t at) {
    return at < text.size() && (text[at] == '+' || text[at] == '-') ? at + 1 : at;
}

// The dialog's readers take the number at the start of a text and ignore what follows; on a
// command line what follows is a mistake, so the whole text must have the number's form.
bool isWholeInteger(std::string_view text) {
    const std::size_t digits = skipSign(text, 0);
    const std::size_t end = skipDigits(text, digits);
    return end > digits && end == text.size();
}

bool isWholeDecimal(std::string_view text) {
    const std::size_t start = skipSign(text, 0);
    std::size_t at = skipDigits(text, start);
    std::size_t digitCount = at - start;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = at + 1;
        at = skipDigits(text, fraction);
        digitCount += at - fraction;
    }
    if (digitCount == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        const std::size_t exponent = skipSign(text, at + 1);
        at = skipDigits(text, exponent);
        if (at == exponent) {
            return false;
        }
    }
    return at == text.size();
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

const ParameterOption* findParameterOption(std::string_view name) {
    for (const ParameterOption& option : parameterOptions) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

std::string storeParameterOption(ParameterSet& set, const ParameterOption& option,
                                 std::string_view text) {
    const std::string flag = "--" + std::string(option.name);
    if (option.floatField != nullptr) {
        const std::optional<float> value =
            isWholeDecimal(text) ? readFloatField(text) : std::nullopt;
        if (!value) {
            return flag + " takes a decimal number such as 0.07, not " + quoted(text);
        }
        set.*option.floatField = *value;
        return {};
    }
    const std::optional<std::int32_t> value =
        isWholeInteger(text) ? readInt32Field(text) : std::nullopt;
    if (!value) {
        return flag + " takes a whole number from -2147483648 to 2147483647, not " + quoted(text);
    }
    set.*option.integerField = *value;
    return {};
}

std::string describeParameterOptions() {
    ParameterSet defaults{};
    applyDefaultParameters(defaults);
    std::string text;
    for (const ParameterOption& option : parameterOptions) {
        const bool isFloat = option.floatField != nullptr;
        text += "  --" + std::string(option.name) + (isFloat ? " X" : " N") + "  (default " +
                (isFloat ? writeFloatField(defaults.*option.floatField)
                         : writeInt32Field(defaults.*option.integerField)) +
                ")\n";
    }
    return text;
}

}  // namespace saver
