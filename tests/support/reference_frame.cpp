/*
 * Steps the whole flock by one frame in the plainest way, measuring the distances anew for each
 * creature. In flock order, each one gets a queue of all the others by distance, steers by it and
 * by the number in sight, moves and is drawn before the next is looked at, so later creatures see
 * the earlier ones at their new places. The exact bits depend on where values are rounded to float
 * and on the order of sums and queue entries, so neither may be rearranged.
 */
#include "reference_frame.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "flock/random.h"
#include "flock/tick_counter.h"
#include "flock/world.h"

// Everything below is written out again from the description of the steps, sharing nothing with
// the program but its records, its parameters and its random generator.
namespace saver::fixture {

namespace {

constexpr double piValue = double(3.1415927f);
constexpr double minusPiValue = double(-3.1415927f);
constexpr double twoPiValue = double(6.2831855f);

// Points into the flock, which must not be resized while a queue lives. The distance is rounded to
// float, so close distances can become ties.
struct Entry {
    const Creature* other;
    float distance;
};

// The queue as the steps describe it: a heap in an array whose top is the nearest entry.
class PlainQueue {
  public:
    void push(Entry v) {
        a_.push_back(v);
        siftUp(a_.size() - 1, v);
    }

    const Entry& top() const { return a_[0]; }
    std::size_t size() const { return a_.size(); }

    // Needs at least one entry. The gap at the top sinks to the bottom along the nearer children,
    // and the last entry then rises from there: distances 1 2 3 5 4 become 2 4 3 5. Stopping the
    // gap earlier could give ties another order.
    void pop() {
        const std::size_t n = a_.size();
        const Entry v = a_[n - 1];
        a_[n - 1] = a_[0];
        const std::size_t m = n - 1;
        std::size_t h = 0;
        while (2 * h + 2 < m) {
            std::size_t c = 2 * h + 2;
            // On a tie or a NaN the right child moves up.
            if (a_[2 * h + 1].distance < a_[2 * h + 2].distance) {
                c = 2 * h + 1;
            }
            a_[h] = a_[c];
            h = c;
        }
        if (2 * h + 2 == m) {
            a_[h] = a_[2 * h + 1];
            h = 2 * h + 1;
        }
        siftUp(h, v);
        a_.pop_back();
    }

  private:
    void siftUp(std::size_t h, Entry v) {
        // Strictly nearer only: at equal distance the entry stays below its parent, and a NaN
        // neither rises nor is passed.
        while (h > 0 && v.distance < a_[(h - 1) / 2].distance) {
            a_[h] = a_[(h - 1) / 2];
            h = (h - 1) / 2;
        }
        a_[h] = v;
    }

    std::vector<Entry> a_;
};

float steerPanic(Creature& c, PlainQueue& queue) {
    const ParameterSet& p = currentParameters;
    const std::int64_t others = static_cast<std::int64_t>(queue.size());
    const std::int64_t k = p.consideredNumber < others ? p.consideredNumber : others;
    if (k <= 0) {
        c.turnRate = 0.0f;
        return p.panicSpeed;
    }
    float sumX = 0.0f;
    float sumY = 0.0f;
    for (std::int64_t i = 0; i < k; ++i) {
        sumX = static_cast<float>(double(sumX) + double(queue.top().other->x));
        sumY = static_cast<float>(double(sumY) + double(queue.top().other->y));
        queue.pop();
    }
    const double cx = double(sumX) / double(k);
    const double cy = double(sumY) / double(k);
    // The x difference is rounded to float and the y difference is not; the last bits of the angle
    // can depend on it.
    const float ex = static_cast<float>(cx - double(c.x));
    const double ey = cy - double(c.y);
    double e = std::atan2(ey, double(ex)) - double(c.heading);
    // Takes the shorter way round: an aim of -3 with heading 3 gives -6, which becomes about 0.28.
    if (e > piValue) {
        e = e - twoPiValue;
    }
    if (e < minusPiValue) {
        e = e + twoPiValue;
    }
    c.turnRate = static_cast<float>(double(p.rotationSpeed) * e);
    return p.panicSpeed;
}

float steerCrowd(Creature& c) {
    const int r = randomDraw();
    // A draw of 16384 gives about 3.1417, just past piValue, and so becomes about -3.1415.
    double a = (2.0 * r) * double(9.5876727e-05f);
    while (a > piValue) {
        a = a - twoPiValue;
    }
    while (a < minusPiValue) {
        a = a + twoPiValue;
    }
    c.turnRate = static_cast<float>(double(currentParameters.rotationSpeed) * a);
    return currentParameters.crowdSpeed;
}

float steer(Creature& c, PlainQueue& queue, std::int32_t visibleCount) {
    const ParameterSet& p = currentParameters;
    // Tested first, so panic wins where the limits overlap: with panic 10 and crowd 5, seeing 7
    // panics.
    if (visibleCount <= p.panicNumber) {
        return steerPanic(c, queue);
    }
    if (visibleCount < p.crowdNumber) {
        c.turnRate = 0.0f;
        return p.normalSpeed;
    }
    return steerCrowd(c);
}

// Speed control; with a normal speed of 0 the program takes the target at once, floored at 0
// and only when it is finite.
void controlSpeed(Creature& c, float t, std::uint32_t dt) {
    const ParameterSet& p = currentParameters;
    const float s = c.speed;
    if (p.normalSpeed == 0.0f) {
        if (dt > 0 && s != t && std::isfinite(t)) {
            c.speed = t > 0.0f ? t : 0.0f;
        }
        return;
    }
    if (s > t) {
        c.speed = static_cast<float>(
            double(s) + ((double(dt) * (double(t) - double(s))) * double(p.deceleration)) /
                            double(p.normalSpeed));
        // A long frame can overshoot: from 2 towards 1 with dt 100, deceleration 0.05 and normal
        // speed 1 gives -3.
        if (c.speed < 0.0f) {
            c.speed = 0.0f;
        }
    } else if (s < t) {
        c.speed = static_cast<float>(
            double(s) + ((double(dt) * (double(t) - double(s))) * double(p.acceleration)) /
                            double(p.normalSpeed));
    }
}

// Turns the heading inwards but leaves the place outside; the absolute values keep a creature that
// already heads back from being turned out again. Heading 0 past the right edge becomes pi.
void reflect(Creature& c) {
    if (c.x > world.worldWidth) {
        const double h = c.heading;
        c.heading = static_cast<float>(std::atan2(std::sin(h), -std::fabs(std::cos(h))));
    }
    if (c.x < 0.0f) {
        const double h = c.heading;
        c.heading = static_cast<float>(std::atan2(std::sin(h), std::fabs(std::cos(h))));
    }
    if (c.y > world.worldHeight) {
        const double h = c.heading;
        c.heading = static_cast<float>(std::atan2(-std::fabs(std::sin(h)), std::cos(h)));
    }
    if (c.y < 0.0f) {
        const double h = c.heading;
        c.heading = static_cast<float>(std::atan2(std::fabs(std::sin(h)), std::cos(h)));
    }
}

// Moves the creature and gives its step vector.
void move(Creature& c, float targetSpeed, std::uint32_t dt, float& stepX, float& stepY) {
    controlSpeed(c, targetSpeed, dt);
    const double h = double(c.heading) + double(dt) * double(c.turnRate);
    if (h > twoPiValue) {
        c.heading = static_cast<float>(h - twoPiValue);
    } else {
        c.heading = static_cast<float>(h);
    }
    if (c.heading < 0.0f) {
        c.heading = static_cast<float>(double(c.heading) + twoPiValue);
    }
    // Taken before reflect, so the drawn direction is the one moved in, not the one after a
    // bounce.
    stepX = static_cast<float>(std::cos(double(c.heading)) * 0.005);
    stepY = static_cast<float>(std::sin(double(c.heading)) * 0.005);
    c.x = static_cast<float>(double(c.x) + (double(dt) * double(stepX)) * double(c.speed));
    c.y = static_cast<float>(double(c.y) + (double(dt) * double(stepY)) * double(c.speed));
    reflect(c);
}

// Every other creature of the flock pushed into a fresh queue for creature `c`, in flock order.
PlainQueue queueFor(const Creature& c) {
    PlainQueue queue;
    for (const Creature& o : flock) {
        // Told apart by address, since others stacked on the same spot must still be queued.
        if (&o == &c) {
            continue;
        }
        const double dx = double(c.x) - double(o.x);
        const double dy = double(c.y) - double(o.y);
        queue.push(Entry{&o, static_cast<float>(std::sqrt(dx * dx + dy * dy))});
    }
    return queue;
}

}  // namespace

std::vector<const Creature*> referenceQueueOrder(const Creature& self, std::size_t count) {
    PlainQueue queue = queueFor(self);
    std::vector<const Creature*> given;
    for (std::size_t i = 0; i < count && queue.size() > 0; ++i) {
        given.push_back(queue.top().other);
        queue.pop();
    }
    return given;
}

void runReferenceFrame(FrameTarget& target) {
    const std::uint32_t now = tickCount();
    // Unsigned, so it holds when the counter wraps: from 4294967290 to 10 is 16.
    const std::uint32_t dt = now - world.lastTick;
    target.clearBackBuffer();
    for (Creature& c : flock) {
        PlainQueue queue = queueFor(c);
        std::int32_t visibleCount = 0;
        for (const Creature& o : flock) {
            const double dx = double(c.x) - double(o.x);
            const double dy = double(c.y) - double(o.y);
            // Uses the unrounded distance, unlike the queue, and is strict: another exactly at the
            // range, or at a NaN distance, is not seen.
            if (&o != &c &&
                std::sqrt(dx * dx + dy * dy) < double(currentParameters.visibilityRange)) {
                ++visibleCount;
            }
        }
        const float targetSpeed = steer(c, queue, visibleCount);
        float stepX = 0.0f;
        float stepY = 0.0f;
        move(c, targetSpeed, dt, stepX, stepY);
        target.drawCreature(c.x, c.y, stepX, stepY);
    }
    target.presentBackBuffer();
    world.lastTick = now;
}

}  // namespace saver::fixture
