// The saver window's run under a heap that holds only so many bytes: a flock whose frames memory
// cannot hold is cut to what it holds, and drawn, rather than left black or lost to a failed
// allocation.
#include "saver_window.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "flock/frame_step.h"
#include "flock/world.h"
#include "saver_window_fixture.h"
#include "scripted_run.h"
#include "support/allocation_control.h"

namespace saver {
namespace {

using fixture::expectEndedNormally;
using fixture::hostHeight;
using fixture::hostWidth;
using fixture::HostWindow;
using fixture::litPixels;
using fixture::Pixels;
using fixture::readPixels;
using fixture::runScripted;
using fixture::SaverWindowTest;

Pixels windowPixels(HWND window) {
    HDC windowDC = GetDC(window);
    const Pixels shown = readPixels(windowDC, hostWidth, hostHeight);
    ReleaseDC(window, windowDC);
    return shown;
}

// The budget is the bytes the run may take beside what the test holds at its start. A creature
// takes about 180 bytes with its frame's storage, and the saver keeps 32 MB and a back buffer's
// worth free beside them: 56 MB hold about 140,000 creatures.
TEST_F(SaverWindowTest, AFlockTooLargeForMemoryIsCutToWhatItHoldsAndDrawn) {
    constexpr std::size_t budget = std::size_t(56) << 20;
    struct Case {
        const char* label;
        std::int32_t totalNumber;
        bool cut;
    };
    const Case cases[] = {
        {"a flock held whole", 50000, false},
        {"a flock whose frames memory cannot hold", 400000, true},
    };
    HostWindow host(hostWidth, hostHeight);
    for (const Case& c : cases) {
        // Nothing of the last row's run held, so that the budget is all this run has.
        resizeFlock(0);
        releaseFrameStorage();
        currentParameters.totalNumber = c.totalNumber;
        std::size_t kept = 0;
        long lit = 0;
        fixture::limitLiveBytes(fixture::liveBytes() + budget);
        // Two frames shown by the third frame's beginning.
        const auto result =
            runScripted(host.handle(), {{3, [&](HWND saver) {
                                             kept = flock.size();
                                             lit = litPixels(windowPixels(saver));
                                             SendMessageA(saver, WM_KEYDOWN, VK_SPACE, 1);
                                         }}});
        fixture::limitLiveBytes(fixture::noByteBudget);

        expectEndedNormally(result);
        EXPECT_GT(lit, 0) << c.label << ": frames of the flock are shown";
        if (c.cut) {
            EXPECT_GT(kept, 0u) << c.label;
            EXPECT_LT(kept, std::size_t(c.totalNumber)) << c.label;
        } else {
            EXPECT_EQ(kept, std::size_t(c.totalNumber)) << c.label;
        }
    }
}

}  // namespace
}  // namespace saver
