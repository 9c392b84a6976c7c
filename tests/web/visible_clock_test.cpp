// The flock's clock on the page: it stands still while the page is hidden and runs on from
// where it stood when the page comes back.
#include "visible_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace saver {
namespace {

TEST(VisibleClock, CountsOnlyTheTimeThePageIsVisible) {
    enum class Event { Read, Hide, Show };
    struct Step {
        const char* label;
        Event event;
        double pageMilliseconds;
        double visible;  // what the clock reads after the step, worked out by hand
    };
    const std::vector<Step> steps = {
        {"runs with the page from the start", Event::Read, 1500.0, 1500.0},
        {"stops where it is hidden", Event::Hide, 2000.0, 2000.0},
        {"stands still while hidden", Event::Read, 12000.0, 2000.0},
        {"hidden again, still at the first hiding", Event::Hide, 13000.0, 2000.0},
        {"comes back where it stopped", Event::Show, 14000.0, 2000.0},
        {"runs on after", Event::Read, 14016.0, 2016.0},
        {"shown again changes nothing", Event::Show, 15000.0, 3000.0},
        {"a second hiding adds to the first", Event::Hide, 16000.0, 4000.0},
        {"and its time is left out too", Event::Show, 16500.0, 4000.0},
        {"after both", Event::Read, 17000.0, 4500.0},
    };
    VisibleClock clock;
    for (const Step& step : steps) {
        if (step.event == Event::Hide) {
            hideClock(clock, step.pageMilliseconds);
        } else if (step.event == Event::Show) {
            showClock(clock, step.pageMilliseconds);
        }
        EXPECT_EQ(visibleMilliseconds(clock, step.pageMilliseconds), step.visible) << step.label;
    }
}

}  // namespace
}  // namespace saver
