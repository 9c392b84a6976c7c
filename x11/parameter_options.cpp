#include "parameter_options.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "config/c_characters.h"
#include "config/number_text.h"

namespace saver {

namespace {

// Each parameter under its own name, then each decimal one again in percent of its default.
const std::vector<ParameterOption>& parameterOptions() {
    static const std::vector<ParameterOption> options = [] {
        std::vector<ParameterOption> all;
        for (const ParameterName& parameter : parameterNames()) {
            all.push_back({parameter.name, &parameter, false});
        }
        for (const ParameterName& parameter : parameterNames()) {
            if (parameter.floatField != nullptr) {
                all.push_back({std::string(parameter.name).append("-percent"), &parameter, true});
            }
        }
        return all;
    }();
    return options;
}

// The dialog's readers take the number at the start of a text and ignore what follows; on a
// command line what follows (or comes before) is a mistake, so the whole text must be the number.
bool isWhole(std::string_view text, std::size_t numberLength) {
    return numberLength != 0 && numberLength == text.size() && !isCWhiteSpace(text.front());
}

// Built by appending: GCC 12 warns of an overlap (-Wrestrict) that a sum of a literal and a
// string does not have.
std::string quoted(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 2);
    result.append(1, '"').append(text).append(1, '"');
    return result;
}

ParameterSet defaultParameters() {
    ParameterSet set{};
    applyDefaultParameters(set);
    return set;
}

// The shortest decimal that reads back as the same float, as the man page writes the defaults.
std::string shortestDecimal(float value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    return std::string(text, end);
}

// False when the text is not the number and nothing else.
bool storeFloatOption(ParameterSet& set, const ParameterOption& option, std::string_view text) {
    if (!isWhole(text, decimalFieldLength(text))) {
        return false;
    }
    if (!option.percentOfDefault) {
        const std::optional<float> value = readFloatField(text);
        if (value) {
            set.*option.parameter->floatField = *value;
        }
        return value.has_value();
    }
    const std::optional<double> percent = readFieldDouble(text);
    if (percent) {
        const double standard = double(defaultParameters().*option.parameter->floatField);
        set.*option.parameter->floatField = static_cast<float>(standard * *percent / 100.0);
    }
    return percent.has_value();
}

}  // namespace

const ParameterOption* findParameterOption(std::string_view name) {
    for (const ParameterOption& option : parameterOptions()) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

std::string storeParameterOption(ParameterSet& set, const ParameterOption& option,
                                 std::string_view text) {
    const std::string flag = "--" + option.name;
    if (option.parameter->floatField != nullptr) {
        if (!storeFloatOption(set, option, text)) {
            return flag + " takes a decimal number such as " +
                   (option.percentOfDefault ? "150" : "0.07") + ", not " + quoted(text);
        }
        return {};
    }
    const std::optional<std::int32_t> value =
        isWhole(text, integerFieldLength(text)) ? readInt32Field(text) : std::nullopt;
    if (!value) {
        return flag + " takes a whole number from -2147483648 to 2147483647, not " + quoted(text);
    }
    set.*option.parameter->integerField = *value;
    return {};
}

std::string describeParameterOptions() {
    const ParameterSet defaults = defaultParameters();
    std::string text;
    for (const ParameterOption& option : parameterOptions()) {
        const bool isFloat = option.parameter->floatField != nullptr;
        const std::string shown = option.percentOfDefault ? "100"
                                  : isFloat
                                      ? shortestDecimal(defaults.*option.parameter->floatField)
                                      : writeInt32Field(defaults.*option.parameter->integerField);
        const char* value = option.percentOfDefault ? " P" : isFloat ? " X" : " N";
        text += "  --" + option.name + value + "  (default " + shown + ")\n";
    }
    return text;
}

}  // namespace saver
