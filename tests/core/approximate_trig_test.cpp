#include "flock/approximate_trig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "config/parameter_set.h"
#include "creatures/bit_copy.h"
#include "flock/motion.h"
#include "flock/steering.h"
#include "support/core_state.h"

namespace saver {
namespace {

// Comparing bits tells 0.0 from -0.0 and lets a NaN match a NaN of the same pattern, which ==
// would not.
std::uint32_t bitsOf(float value) {
    return bitCopy<std::uint32_t>(value);
}

// A step's part as a frame rounds it.
float scaledStep(double part) {
    return static_cast<float>(part * 0.005);
}

// Every 97th float from -8.5 to 8.5, past the approximated range at both ends, and every float
// within 4096 of the multiples of pi / 32 there, where a sine or cosine is small or the table's
// angles meet.
std::vector<float> sampledHeadings() {
    std::vector<float> headings;
    const std::uint32_t top = bitsOf(8.5f);
    // Bit patterns of positive floats rise with their values, so a fixed stride takes about 86,000
    // samples between one power of two and the next, as dense near 1e-30 as near 4.
    for (std::uint32_t bits = 0; bits <= top; bits += 97) {
        headings.push_back(bitCopy<float>(bits));
        headings.push_back(-bitCopy<float>(bits));
    }
    // 86 is the last multiple below the top: 86 * pi / 32 is about 8.44, while 87 would give 8.54.
    for (int k = 1; k <= 86; ++k) {
        const std::uint32_t multiple =
            bitsOf(static_cast<float>(k * (3.14159265358979323846 / 32)));
        for (std::uint32_t bits = multiple - 4096; bits <= multiple + 4096; ++bits) {
            headings.push_back(bitCopy<float>(bits));
            headings.push_back(-bitCopy<float>(bits));
        }
    }
    return headings;
}

// The library's own values lie well inside the reach the bit agreement allows them: within 2^-42
// of the approximations, an eighth of the reach, over the sampled headings and the turns'
// bearings, beside their agreement in bits. A library that drifted toward the reach's edge would
// fail here before any step rounded wrong.
constexpr double libraryMargin = 0x1p-42;
static_assert(libraryMargin * 8 == libraryReach);

TEST(ApproximateTrig, AStepRoundsAsTheLibrarysSineAndCosine) {
    std::vector<float> headings = sampledHeadings();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    headings.insert(
        headings.end(),
        {0.0f, -0.0f, 8.0f, -8.0f, std::nextafter(8.0f, 9.0f), 1e30f, -1e30f, infinity, -infinity,
         std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min()});
    int mismatches = 0;
    double farthest = 0.0;
    for (const float heading : headings) {
        const double h = heading;
        double sine = 0.0;
        double cosine = 0.0;
        StepVector step{};
        if (approximateSinCos(h, sine, cosine)) {
            farthest = std::max(
                {farthest, std::fabs(sine - std::sin(h)), std::fabs(cosine - std::cos(h))});
        }
        const bool approximated = approximateSinCos(h, sine, cosine) &&
                                  roundsAsTheLibrary(cosine, scaledStep, step.stepX) &&
                                  roundsAsTheLibrary(sine, scaledStep, step.stepY);
        const StepVector plain{scaledStep(std::cos(h)), scaledStep(std::sin(h))};
        const bool same = !approximated || (bitsOf(step.stepX) == bitsOf(plain.stepX) &&
                                            bitsOf(step.stepY) == bitsOf(plain.stepY));
        if (!same && ++mismatches <= 5) {
            ADD_FAILURE() << "heading " << std::hexfloat << heading;
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << headings.size() << " headings";
    EXPECT_LE(farthest, libraryMargin) << std::hexfloat << farthest;
}

TEST(ApproximateTrig, AnArcTangentAtTheEdgesOfTheDoublesIsCloseOrLeftToTheLibrary) {
    constexpr double largest = std::numeric_limits<double>::max();
    constexpr double smallest = std::numeric_limits<double>::min();
    const struct {
        double y, x;
    } cases[] = {
        {1e308, 1e308},
        {1.5e307, 1.7e308},
        {largest, largest},
        {largest, smallest},
        {1e-320, 3e-321},
        {-3e-321, 1e-320},
        {5e-324, 5e-324},
        {1.0, 1e-300},
        {0.0, -1e308},
        {-0.0, -1e-310},
        {1e-310, 0.0},
        {0x1p900, 0x1p900},
        {0x1p-900, -0.75 * 0x1p-900},
        {0x1p901, 1.0},
    };
    for (const auto& c : cases) {
        double angle = 0.0;
        // The tolerance is about 2.8e-14 radians, so the sign of a zero counts: for (-0.0,
        // -1e-310) the library gives -pi, and an answer of pi would miss by a whole turn.
        if (approximateAtan2(c.y, c.x, angle)) {
            EXPECT_NEAR(angle, std::atan2(c.y, c.x), 0x1p-45) << c.y << ", " << c.x;
        }
    }
}

// A panicking creature's turn toward its nearest others' centroid, as the plain steps work it out.
float plainTurnRate(const Creature& creature, const CentroidSum& nearest) {
    const double cx = double(nearest.sumX) / nearest.taken;
    const double cy = double(nearest.sumY) / nearest.taken;
    // ex is narrowed to float while ey stays double. The result is compared bit for bit, so
    // evening out the two precisions could change the last bit expected.
    const float ex = static_cast<float>(cx - double(creature.x));
    const double ey = cy - double(creature.y);
    return static_cast<float>(double(currentParameters.rotationSpeed) *
                              headingError(std::atan2(ey, double(ex)), creature.heading));
}

struct TurnCase {
    Creature creature;
    CentroidSum nearest;
};

// Others at every scale in every direction, on the axes and on the eighths of the tangent
// where the approximation changes its table, with headings anywhere and a half turn from the
// bearing, where the turn jumps by a whole turn, or on it, where the turn is small.
std::vector<TurnCase> sampledTurns() {
    std::mt19937 random(18);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_int_distribution<int> exponent(-60, 8);
    const auto offset = [&] {
        const float magnitude = std::ldexp(1.0f + unit(random), exponent(random));
        return random() % 2 != 0 ? magnitude : -magnitude;
    };
    std::vector<TurnCase> cases;
    for (int i = 0; i < 400000; ++i) {
        const std::int32_t taken = 1 + std::int32_t(random() % 3) * 3;
        Creature creature{unit(random), unit(random), 0.0f, 8.0f * unit(random) - 1.0f, 0.0f};
        float dx = offset();
        float dy = offset();
        switch (random() % 8) {
            case 0:
                dx = 0.0f;
                break;
            case 1:
                dy = 0.0f;
                break;
            case 2:
                // Slopes 1/16, 3/16 and so on to 17/16 lie halfway between eighths: a draw of 3
                // gives 7/16, between 3/8 and 4/8.
                dy = dx * float(2 * (random() % 9) + 1) / 16.0f;  // about an eighth's edge
                break;
            case 3:
                dy = random() % 2 != 0 ? dx : -dx;
                break;
            default:
                break;
        }
        const float cx = creature.x + dx;
        const float cy = creature.y + dy;
        // The bearing is taken from the rounded centroid, not from dx and dy: floats just above
        // 0.5 are 2^-24 apart, so an offset of 2^-40 vanishes there and leaves the centroid level
        // with the creature.
        const double bearing = std::atan2(double(cy) - creature.y, double(cx) - creature.x);
        switch (random() % 4) {
            case 0:
                creature.heading = static_cast<float>(bearing + (random() % 2 != 0 ? pi : minusPi));
                break;
            case 1:
                creature.heading = static_cast<float>(bearing);
                break;
            default:
                break;
        }
        // Dividing by taken gives back cx exactly for 1 and 4, barring overflow or underflow; for
        // 7 the product may round, which moves the centroid slightly off the bearing chosen above.
        cases.push_back({creature, {cx * float(taken), cy * float(taken), taken}});
    }
    constexpr float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float sum : {0.0f, -0.0f, 1.0f, -1.0f, infinity, -infinity, nan}) {
        for (const float other : {0.0f, -0.0f, 0.5f, -0.5f}) {
            for (const float heading : {0.0f, 1.0f, 3.1415927f, -3.1415927f, 6.2831855f, nan}) {
                // At the origin with one taken, a zero keeps its sign: -0.0 - 0.0 is -0.0, and
                // atan2(0.0, -0.0) is pi where atan2(0.0, 0.0) is 0. The second push swaps the
                // axes.
                cases.push_back({{0.0f, 0.0f, 0.0f, heading, 0.0f}, {sum, other, 1}});
                cases.push_back({{0.0f, 0.0f, 0.0f, heading, 0.0f}, {other, sum, 1}});
            }
        }
    }
    return cases;
}

TEST(ApproximateTrig, ATurnRoundsAsTheLibrarysArcTangent) {
    fixture::resetCoreState();
    const std::vector<TurnCase> cases = sampledTurns();
    double farthest = 0.0;
    for (const TurnCase& c : cases) {
        const double y = double(c.nearest.sumY) / c.nearest.taken - double(c.creature.y);
        const double x = double(c.nearest.sumX) / c.nearest.taken - double(c.creature.x);
        double angle = 0.0;
        if (approximateAtan2(y, x, angle)) {
            farthest = std::max(farthest, std::fabs(angle - std::atan2(y, x)));
        }
    }
    EXPECT_LE(farthest, libraryMargin) << std::hexfloat << farthest;
    constexpr float infinity = std::numeric_limits<float>::infinity();
    for (const float rotation :
         {currentParameters.rotationSpeed, 1.0f, -2.5f, 0.0f, -0.0f, 1e-30f, 3e38f, infinity}) {
        currentParameters.rotationSpeed = rotation;
        int mismatches = 0;
        for (const TurnCase& c : cases) {
            Creature creature = c.creature;
            steerCreature(creature, Mood::Panic, c.nearest);
            if (bitsOf(creature.turnRate) != bitsOf(plainTurnRate(c.creature, c.nearest)) &&
                ++mismatches <= 5) {
                ADD_FAILURE() << "rotation " << rotation << ", creature at " << std::hexfloat
                              << c.creature.x << ", " << c.creature.y << " heading "
                              << c.creature.heading << ", sums " << c.nearest.sumX << ", "
                              << c.nearest.sumY << " of " << std::defaultfloat << c.nearest.taken;
            }
        }
        EXPECT_EQ(mismatches, 0) << "rotation " << rotation << ", of " << cases.size();
    }
}

}  // namespace
}  // namespace saver
