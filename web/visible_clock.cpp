// The flock's clock on the page, which counts only the time in which the page could be seen, so
// that the core's time rule meets a hidden tab as it meets two frames in a row.
#include "visible_clock.h"

namespace saver {

void hideClock(VisibleClock& clock, double pageMilliseconds) {
    if (!clock.hidden) {
        clock.hidden = true;
        clock.hiddenAt = pageMilliseconds;
    }
}

void showClock(VisibleClock& clock, double pageMilliseconds) {
    if (clock.hidden) {
        clock.hidden = false;
        clock.hiddenMilliseconds += pageMilliseconds - clock.hiddenAt;
    }
}

double visibleMilliseconds(const VisibleClock& clock, double pageMilliseconds) {
    const double shown = clock.hidden ? clock.hiddenAt : pageMilliseconds;
    return shown - clock.hiddenMilliseconds;
}

}  // namespace saver
