// A world given a window's new shape: the extents and the scale of the new size, and every
// creature at the same share of each extent as before.
#include <gtest/gtest.h>

#include "config/parameter_set.h"
#include "flock/flock.h"
#include "flock/world.h"
#include "support/core_state.h"

namespace saver {
namespace {

using fixture::resetCoreState;

// The longer side of the window has extent 1 and the shorter its fraction of that, so a new shape
// changes the extents and each coordinate is multiplied by new extent over old.
TEST(ReshapeWorld, TakesTheNewShapeAndStretchesTheFlockIntoIt) {
    struct Case {
        const char* label;
        int fromWidth, fromHeight, toWidth, toHeight;
        float worldWidth, worldHeight, pixelsPerUnit;
        float x, y;  // where the creature at (0.5, 0.25) goes
    };
    // In the first case the height goes from 0.75 to 0.375, so y = 0.25 x 0.5 = 0.125 while x
    // stays. A zero side must change nothing, since a flock pressed into an extent of 0 could not
    // be spread out again.
    const Case cases[] = {
        {"landscape, lower", 800, 600, 800, 300, 1.0f, 0.375f, 800.0f, 0.5f, 0.125f},
        {"landscape, wider", 800, 600, 1000, 300, 1.0f, 0.3f, 1000.0f, 0.5f, 0.1f},
        {"landscape to portrait", 800, 400, 400, 800, 0.5f, 1.0f, 800.0f, 0.25f, 0.5f},
        {"portrait, narrower", 600, 800, 300, 800, 0.375f, 1.0f, 800.0f, 0.25f, 0.25f},
        {"same shape, larger", 640, 480, 1280, 960, 1.0f, 0.75f, 1280.0f, 0.5f, 0.25f},
        {"no width leaves it", 800, 600, 0, 300, 1.0f, 0.75f, 800.0f, 0.5f, 0.25f},
        {"no height leaves it", 800, 600, 800, 0, 1.0f, 0.75f, 800.0f, 0.5f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        resetCoreState();
        currentParameters.totalNumber = 1;
        initWorld(c.fromWidth, c.fromHeight);
        // Set after initWorld, which places the creature at random. Speed and heading differ from
        // a new creature's 0 and pi, so a flock made anew would be noticed.
        flock.front().x = 0.5f;
        flock.front().y = 0.25f;
        flock.front().speed = 0.75f;
        flock.front().heading = 1.5f;

        reshapeWorld(c.toWidth, c.toHeight);
        EXPECT_EQ(world.worldWidth, c.worldWidth);
        EXPECT_EQ(world.worldHeight, c.worldHeight);
        EXPECT_EQ(world.pixelsPerUnit, c.pixelsPerUnit);
        EXPECT_FLOAT_EQ(flock.front().x, c.x);
        EXPECT_FLOAT_EQ(flock.front().y, c.y);
        EXPECT_EQ(flock.front().speed, 0.75f) << "only the place changes";
        EXPECT_EQ(flock.front().heading, 1.5f) << "only the place changes";
    }
}

// On the way y is scaled by 0.3 / 0.75 = 0.4 and then by 2.5; neither 0.3 nor 0.4 is exact in
// binary, hence the tolerant comparison of places.
TEST(ReshapeWorld, ABackAndForthResizeBringsTheFlockBack) {
    resetCoreState();
    currentParameters.totalNumber = 20;
    initWorld(800, 600);
    const Flock before = flock;
    reshapeWorld(1000, 300);
    reshapeWorld(800, 600);
    // Walks the copy in step with the flock, which relies on reshaping to keep both count and
    // order.
    auto was = before.begin();
    for (const Creature& creature : flock) {
        EXPECT_FLOAT_EQ(creature.x, was->x);
        EXPECT_FLOAT_EQ(creature.y, was->y);
        ++was;
    }
    EXPECT_EQ(world.worldHeight, 0.75f);
}

}  // namespace
}  // namespace saver
