#include "parameter_options.h"

#include <charconv>
#include <cstdint>

#include "config/c_characters.h"
#include "config/number_text.h"

namespace saver {

namespace {

constexpr ParameterOption parameterOptions[] = {
    {"total-number", nullptr, &ParameterSet::totalNumber, false},
    {"panic-number", nullptr, &ParameterSet::panicNumber, false},
    {"crowd-number", nullptr, &ParameterSet::crowdNumber, false},
    {"considered-number", nullptr, &ParameterSet::consideredNumber, false},
    {"visibility-range", &ParameterSet::visibilityRange, nullptr, false},
    {"rotation-speed", &ParameterSet::rotationSpeed, nullptr, false},
    {"normal-speed", &ParameterSet::normalSpeed, nullptr, false},
    {"crowd-speed", &ParameterSet::crowdSpeed, nullptr, false},
    {"panic-speed", &ParameterSet::panicSpeed, nullptr, false},
    {"acceleration", &ParameterSet::acceleration, nullptr, false},
    {"deceleration", &ParameterSet::deceleration, nullptr, false},
    {"visibility-range-percent", &ParameterSet::visibilityRange, nullptr, true},
    {"rotation-speed-percent", &ParameterSet::rotationSpeed, nullptr, true},
    {"normal-speed-percent", &ParameterSet::normalSpeed, nullptr, true},
    {"crowd-speed-percent", &ParameterSet::crowdSpeed, nullptr, true},
    {"panic-speed-percent", &ParameterSet::panicSpeed, nullptr, true},
    {"acceleration-percent", &ParameterSet::acceleration, nullptr, true},
    {"deceleration-percent", &ParameterSet::deceleration, nullptr, true},
};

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
            set.*option.floatField = *value;
        }
        return value.has_value();
    }
    const std::optional<double> percent = readFieldDouble(text);
    if (percent) {
        const double standard = double(defaultParameters().*option.floatField);
        set.*option.floatField = static_cast<float>(standard * *percent / 100.0);
    }
    return percent.has_value();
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
    set.*option.integerField = *value;
    return {};
}

std::string describeParameterOptions() {
    const ParameterSet defaults = defaultParameters();
    std::string text;
    for (const ParameterOption& option : parameterOptions) {
        const bool isFloat = option.floatField != nullptr;
        const std::string shown = option.percentOfDefault ? "100"
                                  : isFloat ? shortestDecimal(defaults.*option.floatField)
                                            : writeInt32Field(defaults.*option.integerField);
        const char* value = option.percentOfDefault ? " P" : isFloat ? " X" : " N";
        text += "  --" + std::string(option.name) + value + "  (default " + shown + ")\n";
    }
    return text;
}

}  // namespace saver
