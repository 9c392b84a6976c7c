// A creature's steering for its mood: toward its nearest others, straight on, or at random.
#include "flock/steering.h"

#include <cmath>

#include "config/parameter_set.h"
#include "flock/approximate_trig.h"
#include "flock/random.h"

namespace saver {

namespace {

// The single-precision value nearest to pi / 32767, so that draws 0 to 32767 span two turns.
constexpr float piOver32767 = 9.5876727e-05f;

// The Crowd turn for random draw r, in [-pi, pi].
double randomTurn(int r) {
    double a = (2.0 * r) * double(piOver32767);
    while (a > double(pi)) {
        a -= double(twoPi);
    }
    while (a < double(minusPi)) {
        a += double(twoPi);
    }
    return a;
}

float steerStraight(Creature& creature) {
    creature.turnRate = 0.0f;
    return currentParameters.normalSpeed;
}

float steerAtRandom(Creature& creature) {
    const double a = randomTurn(randomDraw());
    creature.turnRate = static_cast<float>(double(currentParameters.rotationSpeed) * a);
    return currentParameters.crowdSpeed;
}

float steerTowardCentroid(Creature& creature, const CentroidSum& nearest) {
    if (nearest.taken <= 0) {
        // Without neighbours there is no centroid to turn to; the creature flies straight on.
        creature.turnRate = 0.0f;
        return currentParameters.panicSpeed;
    }
    const double cx = double(nearest.sumX) / nearest.taken;
    const double cy = double(nearest.sumY) / nearest.taken;
    const float ex = static_cast<float>(cx - double(creature.x));
    const double ey = cy - double(creature.y);
    const float heading = creature.heading;
    // Monotonic in the bearing but where the turn jumps by a whole turn, changing its sign.
    const auto turnRate = [heading](double bearing) {
        return static_cast<float>(double(currentParameters.rotationSpeed) *
                                  headingError(bearing, heading));
    };
    double bearing = 0.0;
    if (!(approximateAtan2(ey, double(ex), bearing) &&
          roundsAsTheLibrary(bearing, turnRate, creature.turnRate))) {
        creature.turnRate = turnRate(std::atan2(ey, double(ex)));
    }
    return currentParameters.panicSpeed;
}

// Takes the nearest others off the queue, as many as neighboursToTake allows.
CentroidSum takeNearest(NeighbourQueue& queue) {
    CentroidSum nearest;
    const std::int32_t wanted = neighboursToTake(queue.size());
    for (std::int32_t i = 0; i < wanted; ++i) {
        nearest.add(*queue.top().creature);
        queue.pop();
    }
    return nearest;
}

}  // namespace

std::int32_t neighboursToTake(std::size_t available) {
    const std::int32_t considered = currentParameters.consideredNumber;
    if (considered <= 0) {
        return 0;
    }
    return std::size_t(considered) < available ? considered : static_cast<std::int32_t>(available);
}

float steerCreature(Creature& creature, Mood mood, NeighbourQueue& queue) {
    if (mood == Mood::Panic) {
        return steerTowardCentroid(creature, takeNearest(queue));
    }
    return steerCreature(creature, mood, CentroidSum{});
}

float steerCreature(Creature& creature, Mood mood, const CentroidSum& nearest) {
    if (mood == Mood::Panic) {
        return steerTowardCentroid(creature, nearest);
    }
    if (mood == Mood::Ok) {
        return steerStraight(creature);
    }
    return steerAtRandom(creature);
}

double headingError(double bearing, float heading) {
    double e = bearing - double(heading);
    if (e > double(pi)) {
        e -= double(twoPi);
    }
    if (e < double(minusPi)) {
        e += double(twoPi);
    }
    return e;
}

}  // namespace saver
