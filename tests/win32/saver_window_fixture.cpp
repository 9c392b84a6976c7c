// The fixture of the saver window's tests: fresh core state, a stepped clock, and the checks
// that a run ended by itself and left no drawing handle behind.
#include "saver_window_fixture.h"

#include <algorithm>

#include "back_buffer.h"
#include "flock/tick_counter.h"
#include "message_box.h"
#include "support/core_state.h"
#include "system_clock.h"

namespace saver::fixture {

void SaverWindowTest::SetUp() {
    resetCoreState();
    useSteppedTicks(40);
}

void SaverWindowTest::TearDown() {
    tickCount = systemTickCount;
    showMessageBox = MessageBoxW;
    EXPECT_EQ(backBuffer.memoryDC, nullptr) << "every drawing handle is none after a run";
    EXPECT_EQ(backBuffer.bitmap, nullptr);
    EXPECT_EQ(creatureBrush, nullptr);
}

// Usable only from a step of a running script: after a run the memory context is null.
Pixels backBufferPixels() {
    return readPixels(backBuffer.memoryDC, backBuffer.clientRect.right,
                      backBuffer.clientRect.bottom);
}

long litPixels(const Pixels& pixels) {
    return static_cast<long>(
        std::count_if(pixels.colours.begin(), pixels.colours.end(),
                      [](COLORREF c) { return c != black && c != CLR_INVALID; }));
}

void expectEndedNormally(const RunResult& result) {
    EXPECT_EQ(result.returned, 0);
    EXPECT_TRUE(result.stepsTaken) << "the run ended before its script did";
    EXPECT_FALSE(result.endedByGuard) << "the run did not end by itself";
}

void expectActionEndsRun(HWND parent, const char* label, const std::function<void(HWND)>& act,
                         bool ends) {
    const auto result = runScripted(parent, {{2, [&](HWND saver) {
                                                  // A fatal check leaves only this step, not the test.
                                                  ASSERT_NE(saver, nullptr) << label;
                                                  act(saver);
                                                  EXPECT_EQ(!IsWindow(saver), ends) << label;
                                                  // A surviving window must be closed here, or only
                                                  // the guard could end the run, which the last check
                                                  // forbids.
                                                  if (IsWindow(saver)) {
                                                      SendMessageA(saver, WM_KEYDOWN, VK_SPACE, 1);
                                                  }
                                              }}});
    EXPECT_EQ(result.returned, 0) << label;
    EXPECT_FALSE(result.endedByGuard) << label;
}

}  // namespace saver::fixture
