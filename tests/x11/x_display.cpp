/*
 * Gives each test its own X connection; a test calls makeWindow itself when it needs a window, and
 * closing the connection destroys that window.
 */
#include "x_display.h"

namespace saver::fixture {

void XWindowTest::SetUp() {
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display: run through tests/x11/with_display.sh";
}

void XWindowTest::TearDown() {
    // GoogleTest runs TearDown even after the assertion in SetUp fails, with display still null.
    if (display != nullptr) {
        XCloseDisplay(display);
    }
}

void XWindowTest::makeWindow(unsigned width, unsigned height) {
    const int screen = DefaultScreen(display);
    window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, width, height, 0,
                                 BlackPixel(display, screen), BlackPixel(display, screen));
}

}  // namespace saver::fixture
