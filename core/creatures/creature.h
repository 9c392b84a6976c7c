#pragma once

#include "creatures/rounding_guard.h"

namespace saver {

struct Creature {
    float x;         // world units from the left edge
    float y;         // world units from the top edge, growing downward
    float speed;     // in units of the speed parameters; 1 covers 0.005 world units per ms
    float heading;   // radians; 0 points toward +x, pi/2 toward +y
    float turnRate;  // heading change per millisecond, set anew every frame
};

// The nearest single-precision values of the angle constants, widened where they are used.
inline constexpr float pi = 3.14159265358979323846f;
inline constexpr float minusPi = -pi;
inline constexpr float twoPi = 6.28318530717958647692f;

}  // namespace saver
