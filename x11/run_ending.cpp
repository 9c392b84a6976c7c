// What ends an X11 run from outside: a signal, noted for the frame loop to see, or an X error,
// where a vanished window is an ordinary end and any other error a failure.
#include "run_ending.h"

#include <csignal>

#include <signal.h>

namespace saver {

namespace {

volatile std::sig_atomic_t signalled = 0;
bool vanished = false;
std::string failure;

void noteSignal(int signal) {
    signalled = signal;
}

// Takes the place of Xlib's default handler, which prints the error and exits the process; Xlib
// ignores the value returned.
int noteXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        vanished = true;
    } else if (failure.empty()) {
        char text[200] = {};
        XGetErrorText(display, error->error_code, text, sizeof text);
        failure = text;
    }
    return 0;
}

}  // namespace

void watchForEnding() {
    // Without SA_RESTART, so that the wait between frames returns at once.
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    XSetErrorHandler(noteXError);
}

bool endRequested() {
    return signalled != 0;
}

void endByCaughtSignal() {
    if (signalled == 0) {
        return;
    }
    // With noteSignal still installed, the raise would only store the number again and the process
    // would live on.
    std::signal(signalled, SIG_DFL);
    std::raise(signalled);
}

bool windowVanished() {
    return vanished;
}

const std::string& failingXError() {
    return failure;
}

}  // namespace saver
