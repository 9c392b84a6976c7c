#pragma once

#include <cmath>

#include "creatures/rounding_guard.h"

namespace saver {

// The square of the distance from a creature at (x, y) to one at (otherX, otherY), in double
// precision, before its root is taken.
inline double squaredDistance(float x, float y, float otherX, float otherY) {
    const double dx = double(x) - double(otherX);
    const double dy = double(y) - double(otherY);
    return dx * dx + dy * dy;
}

// The distance from a creature at (x, y) to one at (otherX, otherY), in double precision.
inline double perceivedDistance(float x, float y, float otherX, float otherY) {
    return std::sqrt(squaredDistance(x, y, otherX, otherY));
}

// The distance a neighbour queue holds for the squared distance `square`: its root, rounded to
// single precision.
inline float queuedDistance(double square) {
    return static_cast<float>(std::sqrt(square));
}

// Squares that decide a comparison of a distance with `limit` without its root: below `sure`,
// the rounded root is below the limit; at `beyond` or above, it is not. Both are a little way
// off the limit's own square, farther than the rounding of the square and the root can reach
// (frame design, claim 10).
struct SquaredBounds {
    double sure;
    double beyond;
};
inline SquaredBounds squaredBounds(double limit) {
    const double square = limit * limit;
    return SquaredBounds{square * (1.0 - 1e-12), square * (1.0 + 1e-12)};
}

}  // namespace saver
