// One run of the X11 saver on one window: the flock made in short steps, then frames and events
// in one loop, resting between frames, until a key, a signal or the window's end stops it.
#include "saver_run.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <sys/select.h>

#include <cstdint>
#include <cstdio>

#include "config/parameter_set.h"
#include "creatures/flock.h"
#include "drawing_window.h"
#include "flock/frame_run.h"
#include "flock/world.h"
#include "memory_budget.h"
#include "run_ending.h"

namespace saver {

namespace {

constexpr int failedRun = 1;

bool isEndingKey(XKeyEvent& key) {
    // Index 0 is the key without its modifiers, so q also ends the run with Shift or Caps Lock on.
    const KeySym symbol = XLookupKeysym(&key, 0);
    return symbol == XK_q || symbol == XK_Q || symbol == XK_Escape;
}

// On Linux windows and screens change size (RANDR, a monitor plugged in, the settings
// preview), so the world takes the window's new shape rather than keeping the first one.
void resizeOnChange(SaverRun& run, const XConfigureEvent& change) {
    if (change.width != run.buffer.width || change.height != run.buffer.height) {
        abandonFrame();
        resizeWorld(change.width, change.height);
        resizePixmapBuffer(run.buffer, change.width, change.height);
    }
}

// Waits up to the delay, or less when an event arrives or a signal ends the run.
void waitBetweenFrames(Display* display, std::uint32_t delayMicroseconds) {
    // XPending also counts events Xlib has already read into its queue. The select below watches
    // the connection alone and would sleep in spite of them.
    if (delayMicroseconds == 0 || XPending(display) > 0) {
        return;
    }
    const int connection = ConnectionNumber(display);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(connection, &readable);
    timeval timeout{};
    // tv_usec must stay below a million, so a delay of 2500000 becomes 2 seconds and 500000
    // microseconds.
    timeout.tv_sec = static_cast<time_t>(delayMicroseconds / 1000000);
    timeout.tv_usec = static_cast<suseconds_t>(delayMicroseconds % 1000000);
    // The result is not needed: after a timeout, an event or a signal, the loop looks for events
    // and a requested end anyway.
    select(connection + 1, &readable, nullptr, nullptr, &timeout);
}

// Frames and events until something ends the run; the exit code.
int loopSaverRun(SaverRun& run, std::uint32_t delayMicroseconds) {
    Display* display = run.buffer.display;
    SteadyClock::time_point frameStart = SteadyClock::now();
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (!handleSaverEvent(run, event)) {
                return 0;
            }
        }
        if (endRequested()) {
            return 0;
        }
        if (!frameInProgress()) {
            frameStart = SteadyClock::now();
        }
        const bool frameEnded = stepSaverRun(run);
        // Waiting for the server keeps it in step at a delay of 0 and brings an error about
        // the window before the next batch.
        XSync(display, False);
        if (frameEnded && run.showFps) {
            const SteadyClock::time_point frameEnd = SteadyClock::now();
            countFrame(run.frameRate, frameEnd - frameStart, frameEnd, run.buffer.overlay);
        }
        if (!failingXError().empty()) {
            std::fprintf(stderr, "%s: X error: %s\n", programName, failingXError().c_str());
            return failedRun;
        }
        if (windowVanished()) {
            return 0;
        }
        if (frameEnded) {
            waitBetweenFrames(display, delayMicroseconds);
        }
    }
}

// Says once that memory did not hold the flock asked for, and how many it holds.
void tellWhereTheFlockWasCut() {
    const std::int32_t asked = currentParameters.totalNumber;
    if (asked > 0 && flock.size() < std::size_t(asked)) {
        std::fprintf(
            stderr,
            "%s: memory holds %zu creatures, not the %d asked for; the flock is cut to %zu\n",
            programName, flock.size(), int(asked), flock.size());
    }
}

}  // namespace

std::string startSaverRun(SaverRun& run, Display* display, Window window) {
    run.buffer.display = display;
    run.buffer.window = window;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        char text[64];
        std::snprintf(text, sizeof text, "there is no window 0x%lx on the display", window);
        return text;
    }
    if (attributes.c_class == InputOnly) {
        char text[96];
        std::snprintf(text, sizeof text, "window 0x%lx is an InputOnly window, which shows nothing",
                      window);
        return text;
    }
    if (!run.ownWindow) {
        // Size changes and the window's end, as whoever owns the window makes them.
        XSelectInput(display, window, attributes.your_event_mask | StructureNotifyMask);
    }
    const std::string error = makeDrawingObjects(run.buffer, display, window);
    if (!error.empty()) {
        return error;
    }
    abandonFrame();
    setUpWorld(attributes.width, attributes.height);
    run.flockBuild = FlockBuild{};
    resizePixmapBuffer(run.buffer, attributes.width, attributes.height);
    run.frameRate.since = SteadyClock::now();
    return {};
}

bool stepSaverRun(SaverRun& run) {
    if (!run.flockBuild.fitted) {
        if (stepFlockBuild(run.flockBuild, spareBytesForX)) {
            tellWhereTheFlockWasCut();
        }
        return false;
    }
    PixmapFrame target(run.buffer);
    stepFrameBatch(target);
    return !frameInProgress();
}

void runSaverFrame(SaverRun& run) {
    while (!stepSaverRun(run)) {
    }
}

bool handleSaverEvent(SaverRun& run, XEvent& event) {
    switch (event.type) {
        case ConfigureNotify:
            resizeOnChange(run, event.xconfigure);
            return true;
        case DestroyNotify:
            // Only the end of the window drawn on ends the run.
            return event.xdestroywindow.window != run.buffer.window;
        case KeyPress:
            // In a window that someone else owns, keys and close messages do not end the run.
            return !(run.ownWindow && isEndingKey(event.xkey));
        case ClientMessage:
            return !(run.ownWindow && Atom(event.xclient.data.l[0]) == run.deleteWindow);
        default:
            return true;
    }
}

void endSaverRun(SaverRun& run) {
    releasePixmapBuffer(run.buffer);
    if (run.ownWindow) {
        XDestroyWindow(run.buffer.display, run.buffer.window);
    }
}

int runSaver(const SaverOptions& options) {
    watchForEnding();
    limitMemoryToBudget();
    const char* name = options.displayName.empty() ? nullptr : options.displayName.c_str();
    Display* display = XOpenDisplay(name);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display \"%s\"\n", programName,
                     XDisplayName(name));
        return failedRun;
    }
    XSynchronize(display, options.synchronous ? True : False);
    SaverRun run;
    run.showFps = options.showFps;
    int exitCode = failedRun;
    const DrawingWindow place = chooseDrawingWindow(display, options);
    run.ownWindow = place.ownWindow;
    run.deleteWindow = place.deleteWindow;
    if (place.window != 0) {
        const std::string error = startSaverRun(run, display, place.window);
        if (error.empty()) {
            exitCode = loopSaverRun(run, options.delayMicroseconds);
        } else {
            std::fprintf(stderr, "%s: %s\n", programName, error.c_str());
        }
        endSaverRun(run);
    }
    XCloseDisplay(display);
    return exitCode;
}

}  // namespace saver
