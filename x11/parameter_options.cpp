#include "parameter_options.h"

#include <cstdint>

#include "config/c_characters.h"
#include "config/number_text.h"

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

// The dialog's readers take the number at the start of a text and ignore what follows; on a
// command line what follows (or comes before) is a mistake, so the whole text must be the number.
bool isWhole(std::string_view text, std::size_t numberLength) {
    return numberLength != 0 && numberLength == text.size() && !isCWhiteSpace(text.front());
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
            isWhole(text, decimalFieldLength(text)) ? readFloatField(text) : std::nullopt;
        if (!value) {
            return flag + " takes a decimal number such as 0.07, not " + quoted(text);
        }
        set.*option.floatField = *value;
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
