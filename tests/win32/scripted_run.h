#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace saver::fixture {

// A visible top-level window of the test, whose client area a preview fills.
class HostWindow {
  public:
    HostWindow(int width, int height);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    HWND handle() const { return window_; }

  private:
    HWND window_;
};

// A tick counter that advances by a fixed step at every reading, so that every frame of a run
// covers the same simulated time however fast the machine is.
void useSteppedTicks(std::uint32_t millisecondsPerReading);
std::uint32_t tickReadings();

// One step of a script, taken from a timer that the saver's own loop dispatches: it waits
// until at least `frames` readings of the tick counter (about one per frame) have passed since
// the previous step, then acts on the saver window (none when there is none).
struct Step {
    std::uint32_t frames;
    std::function<void(HWND saver)> action;
};

struct RunResult {
    int returned;       // what runSaver gave back
    bool stepsTaken;    // every step ran before the run ended
    bool endedByGuard;  // the script stood still and the harness ended the run
};

// Performs one saver run inside `parent` (none: full screen) while the script runs. A run whose
// script stands still for a few seconds is ended by destroying its window.
RunResult runScripted(HWND parent, std::vector<Step> steps);

// The thread's saver window, a child of `parent` or top-level for none.
HWND findSaverWindow(HWND parent);

// The colours of a device context's pixels, row by row.
struct Pixels {
    int width;
    int height;
    std::vector<COLORREF> colours;

    COLORREF at(int x, int y) const { return colours[std::size_t(y) * width + x]; }
};
Pixels readPixels(HDC dc, int width, int height);

inline constexpr COLORREF black = RGB(0, 0, 0);
inline constexpr COLORREF white = RGB(255, 255, 255);
inline constexpr COLORREF grey = RGB(0x7F, 0x7F, 0x7F);

}  // namespace saver::fixture
