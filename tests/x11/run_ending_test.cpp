// A window destroyed under a running saver: the X errors that follow end the run as a
// vanished window, not as a failure, and nothing crashes on the way.
#include <gtest/gtest.h>

#include "run_ending.h"
#include "saver_run.h"
#include "support/core_state.h"
#include "x_display.h"

namespace saver {
namespace {

// The run reads the core's clock, so the core starts from a known state whatever ran before.
class RunEnding : public fixture::XWindowTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(XWindowTest::SetUp());
        fixture::resetCoreState(1000);
    }
};

TEST_F(RunEnding, AWindowDestroyedByItsOwnerIsAVanishedWindow) {
    watchForEnding();
    // The window belongs to another client, as XScreenSaver's window does.
    Display* owner = XOpenDisplay(nullptr);
    ASSERT_NE(owner, nullptr);
    const Window foreign =
        XCreateSimpleWindow(owner, DefaultRootWindow(owner), 0, 0, 320, 240, 0, 0, 0);
    XSync(owner, False);
    SaverRun run;
    ASSERT_EQ(startSaverRun(run, display, foreign), "");
    runSaverFrame(run);
    XSync(display, False);
    EXPECT_FALSE(windowVanished()) << "while the window lasts";

    XDestroyWindow(owner, foreign);
    XSync(owner, False);
    runSaverFrame(run);
    XSync(display, False);
    EXPECT_TRUE(windowVanished());
    EXPECT_EQ(failingXError(), "");
    EXPECT_FALSE(endRequested());
    endSaverRun(run);
    XCloseDisplay(owner);
}

}  // namespace
}  // namespace saver
