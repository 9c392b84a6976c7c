// A creature's move over one frame: its speed toward the target, its turn, and its new place.
#include "flock/motion.h"

#include <cmath>

#include "config/parameter_set.h"
#include "flock/approximate_trig.h"
#include "flock/world.h"

namespace saver {

namespace {

constexpr double stepScale = 0.005;

// Closes the gap to the target by the fraction elapsed * gain / normalSpeed. Speed 2, target 1,
// elapsed 8, deceleration 0.125 and normalSpeed 2 give 2 + (8 * -1 * 0.125) / 2 = 1.5.
void controlSpeed(Creature& creature, float targetSpeed, double elapsed) {
    const ParameterSet& p = currentParameters;
    const double s = creature.speed;
    const double t = targetSpeed;
    if (p.normalSpeed == 0.0f) {
        // Every gain divided by a zero normal speed is unbounded; the limit of closing the
        // whole gap at once is the target itself, kept finite and not below 0.
        if (elapsed > 0.0 && creature.speed != targetSpeed && std::isfinite(targetSpeed)) {
            creature.speed = targetSpeed > 0.0f ? targetSpeed : 0.0f;
        }
        return;
    }
    if (creature.speed > targetSpeed) {
        creature.speed = static_cast<float>(s + ((elapsed * (t - s)) * double(p.deceleration)) /
                                                    double(p.normalSpeed));
        // A long frame can make that fraction exceed 1 and carry the speed past the target; below
        // 0 the creature would move against its heading.
        if (creature.speed < 0.0f) {
            creature.speed = 0.0f;
        }
    } else if (creature.speed < targetSpeed) {
        creature.speed = static_cast<float>(s + ((elapsed * (t - s)) * double(p.acceleration)) /
                                                    double(p.normalSpeed));
    }
}

// Takes off or adds at most one full turn: heading 6 plus 0.5 becomes about 0.217. The second test
// also lifts the negative headings that reflectAtWalls can leave.
void turn(Creature& creature, double elapsed) {
    const double h = double(creature.heading) + elapsed * double(creature.turnRate);
    creature.heading = static_cast<float>(h > double(twoPi) ? h - double(twoPi) : h);
    if (creature.heading < 0.0f) {
        creature.heading = static_cast<float>(double(creature.heading) + double(twoPi));
    }
}

// The heading's unit vector scaled, each part rounded to single precision.
StepVector headingStep(double heading) {
    const auto scaled = [](double part) { return static_cast<float>(part * stepScale); };
    double sine = 0.0;
    double cosine = 0.0;
    StepVector step{};
    // The approximation counts only if both parts are sure to round as the library's do. The
    // second check may fail after stepX is set, so the fallback works out both anew.
    if (approximateSinCos(heading, sine, cosine) &&
        roundsAsTheLibrary(cosine, scaled, step.stepX) &&
        roundsAsTheLibrary(sine, scaled, step.stepY)) {
        return step;
    }
    return {scaled(std::cos(heading)), scaled(std::sin(heading))};
}

}  // namespace

StepVector moveCreature(Creature& creature, float targetSpeed, std::uint32_t dt) {
    const double elapsed = dt;
    controlSpeed(creature, targetSpeed, elapsed);
    turn(creature, elapsed);
    // Taken after the speed and turn updates, so that the move uses this frame's values, and
    // before reflection changes the heading.
    const StepVector step = headingStep(double(creature.heading));
    creature.x = static_cast<float>(double(creature.x) +
                                    (elapsed * double(step.stepX)) * double(creature.speed));
    creature.y = static_cast<float>(double(creature.y) +
                                    (elapsed * double(step.stepY)) * double(creature.speed));
    reflectAtWalls(creature);
    return step;
}

void reflectAtWalls(Creature& creature) {
    // Reads the heading afresh at each use, so that in a corner the second wall works on what the
    // first one left.
    auto heading = [&creature] { return double(creature.heading); };
    if (creature.x > world.worldWidth) {
        // Keeps the sine and forces the cosine negative: 0.5 becomes pi - 0.5, about 2.64. A
        // heading already pointing inward stays, so a creature still outside next frame isn't
        // turned out again.
        creature.heading =
            static_cast<float>(std::atan2(std::sin(heading()), -std::fabs(std::cos(heading()))));
    }
    if (creature.x < 0.0f) {
        creature.heading =
            static_cast<float>(std::atan2(std::sin(heading()), std::fabs(std::cos(heading()))));
    }
    if (creature.y > world.worldHeight) {
        creature.heading =
            static_cast<float>(std::atan2(-std::fabs(std::sin(heading())), std::cos(heading())));
    }
    if (creature.y < 0.0f) {
        creature.heading =
            static_cast<float>(std::atan2(std::fabs(std::sin(heading())), std::cos(heading())));
    }
}

}  // namespace saver
