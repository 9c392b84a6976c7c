#pragma once

namespace saver {

// The flock's clock on the page: the milliseconds of the page's own clock during which the page
// was visible. A flock left in a hidden tab so waits for whoever comes back, and its first step
// then is an ordinary frame's, not the whole time it was away.
struct VisibleClock {
    bool hidden = false;
    double hiddenAt = 0.0;            // the page's clock when it was last hidden
    double hiddenMilliseconds = 0.0;  // all the time it was hidden before that
};

// The page went out of sight, or came back; saying so twice changes nothing.
void hideClock(VisibleClock& clock, double pageMilliseconds);
void showClock(VisibleClock& clock, double pageMilliseconds);

// The visible milliseconds at the page's clock reading, which stand still while it is hidden.
double visibleMilliseconds(const VisibleClock& clock, double pageMilliseconds);

}  // namespace saver
