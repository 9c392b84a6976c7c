// A window for the X11 saver to draw into, and the window manager's part in closing one.
//
//   test_window make WIDTH HEIGHT LEFT TOP   maps a plain top-level window there, prints its id
//                                            in hexadecimal and keeps it until it is killed
//   test_window vroot WIDTH HEIGHT LEFT TOP  the same window, which names itself in __SWM_VROOT
//                                            as a desktop's virtual root does
//   test_window input-only WIDTH HEIGHT LEFT TOP
//                                            the same place as an InputOnly window, which
//                                            takes input and shows nothing
//   test_window delete ID                    asks the window to close, as a window manager's
//                                            close button does (WM_DELETE_WINDOW)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// An InputOnly window has no background and gets no Expose: mapped, it is there once the server
// has the requests.
int makeInputOnlyWindow(Display* display, int width, int height, int left, int top) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const Window window = XCreateWindow(display, DefaultRootWindow(display), left, top,
                                        unsigned(width), unsigned(height), 0, 0, InputOnly,
                                        CopyFromParent, CWOverrideRedirect, &attributes);
    XMapWindow(display, window);
    XSync(display, False);
    std::printf("0x%lx\n", window);
    std::fflush(stdout);
    for (XEvent event;;) {
        XNextEvent(display, &event);
    }
}

int makeWindow(Display* display, int width, int height, int left, int top, bool virtualRoot) {
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;  // stays where it is put, with or without a manager
    attributes.background_pixel = BlackPixel(display, screen);
    const Window window = XCreateWindow(
        display, RootWindow(display, screen), left, top, unsigned(width), unsigned(height), 0,
        CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XStoreName(display, window, "Test window");
    if (virtualRoot) {
        const Atom property = XInternAtom(display, "__SWM_VROOT", False);
        const unsigned long self = window;
        XChangeProperty(display, window, property, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&self), 1);
    }
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    for (XEvent event;;) {
        XNextEvent(display, &event);
        if (event.type == Expose) {
            break;
        }
    }
    std::printf("0x%lx\n", window);
    std::fflush(stdout);
    for (XEvent event;;) {
        XNextEvent(display, &event);
    }
}

int askToClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "test_window: no display\n");
        return 1;
    }
    int code = 2;
    const bool make = argc == 6 && std::strcmp(argv[1], "make") == 0;
    const bool vroot = argc == 6 && std::strcmp(argv[1], "vroot") == 0;
    const bool inputOnly = argc == 6 && std::strcmp(argv[1], "input-only") == 0;
    if (inputOnly) {
        code = makeInputOnlyWindow(display, std::atoi(argv[2]), std::atoi(argv[3]),
                                   std::atoi(argv[4]), std::atoi(argv[5]));
    } else if (make || vroot) {
        code = makeWindow(display, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                          std::atoi(argv[5]), vroot);
    } else if (argc == 3 && std::strcmp(argv[1], "delete") == 0) {
        code = askToClose(display, Window(std::strtoul(argv[2], nullptr, 0)));
    } else {
        std::fprintf(stderr, "usage: test_window make|vroot|input-only W H LEFT TOP | delete ID\n");
    }
    XCloseDisplay(display);
    return code;
}
