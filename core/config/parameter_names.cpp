// The names the eleven parameters go by outside the program, kept in one table so that the X11
// options and the web page's address spell each one the same.
#include "config/parameter_names.h"

namespace saver {

namespace {

constexpr ParameterName names[] = {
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

}  // namespace

std::span<const ParameterName> parameterNames() {
    return names;
}

const ParameterName* findParameterName(std::string_view name) {
    for (const ParameterName& parameter : names) {
        // Compares the characters, whole and case-sensitive: "speed" does not find "panic-speed".
        if (name == parameter.name) {
            return &parameter;
        }
    }
    return nullptr;
}

}  // namespace saver
