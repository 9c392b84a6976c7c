#include "tests/support/reference_frame.h"

#include <cmath>
#include <cstdint>

#include "config/parameter_set.h"
#include "flock/flock.h"
#include "flock/motion.h"
#include "flock/neighbour_queue.h"
#include "flock/random.h"
#include "flock/tick_counter.h"
#include "flock/world.h"

namespace saver::fixture {

namespace {

float referenceSteer(Creature& c, NeighbourQueue& queue, std::int32_t visibleCount) {
    const ParameterSet& p = currentParameters;
    if (visibleCount <= p.panicNumber) {
        const std::int64_t others = static_cast<std::int64_t>(queue.size());
        const std::int64_t k = p.consideredNumber < others ? p.consideredNumber : others;
        if (k <= 0) {
            c.turnRate = 0.0f;
            return p.panicSpeed;
        }
        float sumX = 0.0f;
        float sumY = 0.0f;
        for (std::int64_t i = 0; i < k; ++i) {
            sumX = static_cast<float>(double(sumX) + double(queue.top().creature->x));
            sumY = static_cast<float>(double(sumY) + double(queue.top().creature->y));
            queue.pop();
        }
        const double cx = double(sumX) / double(k);
        const double cy = double(sumY) / double(k);
        const float ex = static_cast<float>(cx - double(c.x));
        const double ey = cy - double(c.y);
        double e = std::atan2(ey, double(ex)) - double(c.heading);
        if (e > double(3.1415927f)) {
            e = e - double(6.2831855f);
        }
        if (e < double(-3.1415927f)) {
            e = e + double(6.2831855f);
        }
        c.turnRate = static_cast<float>(double(p.rotationSpeed) * e);
        return p.panicSpeed;
    }
    if (visibleCount < p.crowdNumber) {
        c.turnRate = 0.0f;
        return p.normalSpeed;
    }
    const int r = rand();
    double a = (2.0 * r) * double(9.5876727e-05f);
    while (a > double(3.1415927f)) {
        a = a - double(6.2831855f);
    }
    while (a < double(-3.1415927f)) {
        a = a + double(6.2831855f);
    }
    c.turnRate = static_cast<float>(double(p.rotationSpeed) * a);
    return p.crowdSpeed;
}

}  // namespace

void runReferenceFrame(FrameTarget& target) {
    const std::uint32_t now = tickCount();
    const std::uint32_t dt = now - world.lastTick;
    target.clearBackBuffer();
    for (Creature& c : flock) {
        NeighbourQueue queue;
        std::int32_t visibleCount = 0;
        for (const Creature& o : flock) {
            if (&o == &c) {
                continue;
            }
            const double dx = double(c.x) - double(o.x);
            const double dy = double(c.y) - double(o.y);
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d < double(currentParameters.visibilityRange)) {
                ++visibleCount;
            }
            queue.push(NeighbourEntry{&o, static_cast<float>(d)});
        }
        const float targetSpeed = referenceSteer(c, queue, visibleCount);
        const StepVector step = moveCreature(c, targetSpeed, dt);
        target.drawCreature(c.x, c.y, step.stepX, step.stepY);
    }
    target.presentBackBuffer();
    world.lastTick = now;
}

}  // namespace saver::fixture
