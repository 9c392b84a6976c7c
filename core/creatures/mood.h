#pragma once

#include <cstdint>

#include "config/parameter_set.h"

namespace saver {

enum class Mood { Panic, Ok, Crowd };

// Too few others in sight is Panic, a comfortable number Ok, too many Crowd. Defined here, as
// a frame asks it a few times for every creature.
inline Mood chooseMood(std::int32_t visibleCount) {
    if (visibleCount <= currentParameters.panicNumber) {
        return Mood::Panic;
    }
    if (visibleCount < currentParameters.crowdNumber) {
        return Mood::Ok;
    }
    return Mood::Crowd;
}

}  // namespace saver
