// The parameter set the process runs with, the defaults a new set starts from, and how names
// in their fixed 20-byte fields are measured and compared.
#include "config/parameter_set.h"

#include <cstring>

namespace saver {

ParameterSet currentParameters{};

void applyDefaultParameters(ParameterSet& set) {
    set.name[0] = '\0';
    set.visibilityRange = 0.07f;
    set.panicNumber = 3;
    set.consideredNumber = 5;
    set.crowdNumber = 6;
    set.rotationSpeed = 0.002f;
    set.normalSpeed = 0.02f;
    set.crowdSpeed = 0.03f;
    set.panicSpeed = 0.025f;
    set.acceleration = 0.0001f;
    set.deceleration = 0.0001f;
    set.totalNumber = 50;
}

std::size_t nameLength(const char (&name)[nameFieldSize]) {
    std::size_t length = 0;
    // The bound is tested first: a name of 20 characters stops at 20 without reading name[20].
    while (length < nameFieldSize && name[length] != '\0') {
        ++length;
    }
    return length;
}

bool namesEqual(const char (&a)[nameFieldSize], const char (&b)[nameFieldSize]) {
    return std::strncmp(a, b, nameFieldSize) == 0;
}

}  // namespace saver
