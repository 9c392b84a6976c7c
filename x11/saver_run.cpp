#include "saver_run.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <sys/select.h>

#include <cstdio>
#include <cstdlib>

#include "flock/world.h"
#include "monotonic_clock.h"
#include "run_ending.h"

namespace saver {

namespace {

constexpr unsigned ownWidth = 800;
constexpr unsigned ownHeight = 600;
constexpr int failedRun = 1;

Window makeOwnWindow(Display* display, SaverRun& run) {
    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, ownWidth, ownHeight, 0,
                            BlackPixel(display, screen), BlackPixel(display, screen));
    XStoreName(display, window, "Flock");
    XClassHint names{const_cast<char*>("flock"), const_cast<char*>("Flock")};
    XSetClassHint(display, window, &names);
    run.deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &run.deleteWindow, 1);
    XSelectInput(display, window, KeyPressMask | StructureNotifyMask);
    XMapWindow(display, window);
    run.ownWindow = true;
    return window;
}

// The window to draw on, or none after telling why there is none. It is looked at only when
// the run starts.
Window chooseWindow(Display* display, const SaverOptions& options, SaverRun& run) {
    switch (options.place) {
        case DrawingPlace::OwnWindow:
            return makeOwnWindow(display, run);
        case DrawingPlace::GivenWindow:
            return options.window;
        case DrawingPlace::Root: {
            const char* named = std::getenv("XSCREENSAVER_WINDOW");
            if (named == nullptr || *named == '\0') {
                return DefaultRootWindow(display);
            }
            unsigned long window = 0;
            if (!readWindowId(named, window)) {
                std::fprintf(stderr, "flock: XSCREENSAVER_WINDOW holds no window id: \"%s\"\n",
                             named);
            }
            return window;
        }
    }
    return 0;
}

// Counts the frame and, once a second, makes the frame rate of that second the text shown
// over the frames.
void updateFrameRate(SaverRun& run) {
    ++run.framesSince;
    const std::uint32_t now = monotonicTickCount();
    const std::uint32_t elapsed = now - run.fpsSince;
    if (elapsed >= 1000) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f fps", 1000.0 * run.framesSince / elapsed);
        run.buffer.overlay = text;
        run.fpsSince = now;
        run.framesSince = 0;
    }
}

bool isEndingKey(XKeyEvent& key) {
    const KeySym symbol = XLookupKeysym(&key, 0);
    return symbol == XK_q || symbol == XK_Q || symbol == XK_Escape;
}

void resizeOnChange(SaverRun& run, const XConfigureEvent& change) {
    if (change.width != run.buffer.width || change.height != run.buffer.height) {
        resizePixmapBuffer(run.buffer, change.width, change.height);
    }
}

// Waits up to the delay, or less when an event arrives or a signal ends the run.
void waitBetweenFrames(Display* display, std::uint32_t delayMicroseconds) {
    if (delayMicroseconds == 0 || XPending(display) > 0) {
        return;
    }
    const int connection = ConnectionNumber(display);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(connection, &readable);
    timeval timeout{};
    timeout.tv_sec = static_cast<time_t>(delayMicroseconds / 1000000);
    timeout.tv_usec = static_cast<suseconds_t>(delayMicroseconds % 1000000);
    select(connection + 1, &readable, nullptr, nullptr, &timeout);
}

// Frames and events until something ends the run; the exit code.
int loopSaverRun(SaverRun& run, std::uint32_t delayMicroseconds) {
    Display* display = run.buffer.display;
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
        runSaverFrame(run);
        // Waiting for the server keeps it in step at a delay of 0 and brings an error about
        // the window before the next frame.
        XSync(display, False);
        if (!failingXError().empty()) {
            std::fprintf(stderr, "flock: X error: %s\n", failingXError().c_str());
            return failedRun;
        }
        if (windowVanished()) {
            return 0;
        }
        waitBetweenFrames(display, delayMicroseconds);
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
    if (!run.ownWindow) {
        // Size changes and the window's end, as whoever owns the window makes them.
        XSelectInput(display, window, attributes.your_event_mask | StructureNotifyMask);
    }
    const std::string error = makeDrawingObjects(run.buffer, display, window);
    if (!error.empty()) {
        return error;
    }
    initWorld(attributes.width, attributes.height);
    resizePixmapBuffer(run.buffer, attributes.width, attributes.height);
    run.fpsSince = monotonicTickCount();
    return {};
}

void runSaverFrame(SaverRun& run) {
    if (run.showFps) {
        updateFrameRate(run);
    }
    PixmapFrame target(run.buffer);
    runFrame(target);
}

bool handleSaverEvent(SaverRun& run, XEvent& event) {
    switch (event.type) {
        case ConfigureNotify:
            resizeOnChange(run, event.xconfigure);
            return true;
        case DestroyNotify:
            return event.xdestroywindow.window != run.buffer.window;
        case KeyPress:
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
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "flock: cannot open the display \"%s\"\n", XDisplayName(nullptr));
        return failedRun;
    }
    SaverRun run;
    run.showFps = options.showFps;
    int exitCode = failedRun;
    const Window window = chooseWindow(display, options, run);
    if (window != 0) {
        const std::string error = startSaverRun(run, display, window);
        if (error.empty()) {
            exitCode = loopSaverRun(run, options.delayMicroseconds);
        } else {
            std::fprintf(stderr, "flock: %s\n", error.c_str());
        }
        endSaverRun(run);
    }
    XCloseDisplay(display);
    return exitCode;
}

}  // namespace saver
