#pragma once

#include "config/parameter_set.h"

namespace saver::fixture {

// The default parameter set, as a value, every byte of its name zero.
inline ParameterSet defaultParameters() {
    ParameterSet set{};
    applyDefaultParameters(set);
    return set;
}

}  // namespace saver::fixture
