// The window a run draws on: one of its own, the one XScreenSaver names or the (virtual) root,
// or a given one.
#include "drawing_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

#include "option_values.h"

namespace saver {

namespace {

// The place and size of the own window: -geometry's values where it gave them, a negative
// place counting from the screen's right or bottom edge.
XSizeHints ownPlace(Display* display, int screen, const OwnGeometry& geometry) {
    // Zeroed first, so a window without a given place is made at 0,0 with USPosition unset, which
    // leaves the placing to the window manager.
    XSizeHints hints{};
    hints.width = int(geometry.mask & WidthValue ? geometry.width : defaultOwnWidth);
    hints.height = int(geometry.mask & HeightValue ? geometry.height : defaultOwnHeight);
    // One given side is enough for USSize; the other side keeps its default.
    hints.flags = geometry.mask & (WidthValue | HeightValue) ? USSize : PSize;
    if (geometry.mask & (XValue | YValue)) {
        // The mask decides, not the number's sign: "-0" gives 0 with XNegative set and means the
        // right edge. The offset is negative already, so it is added: on a screen 1920 wide, a
        // width of 640 and "-10" give 1920 - 640 - 10 = 1270.
        hints.x = geometry.mask & XNegative
                      ? DisplayWidth(display, screen) - hints.width + geometry.left
                      : geometry.left;
        hints.y = geometry.mask & YNegative
                      ? DisplayHeight(display, screen) - hints.height + geometry.top
                      : geometry.top;
        hints.flags |= USPosition;
    }
    return hints;
}

DrawingWindow makeOwnWindow(Display* display, const SaverOptions& options) {
    const int screen = DefaultScreen(display);
    XSizeHints place = ownPlace(display, screen, options.geometry);
    DrawingWindow own;
    // X refuses a side of 0; readGeometryOption has turned such sizes away.
    own.window = XCreateSimpleWindow(display, RootWindow(display, screen), place.x, place.y,
                                     unsigned(place.width), unsigned(place.height), 0,
                                     BlackPixel(display, screen), BlackPixel(display, screen));
    // This and the other properties are set before XMapWindow, since the window manager reads them
    // when the window is mapped.
    XSetWMNormalHints(display, own.window, &place);
    XStoreName(display, own.window, options.title.c_str());
    XClassHint names{const_cast<char*>(options.resourceName.c_str()), const_cast<char*>("Flock")};
    XSetClassHint(display, own.window, &names);
    XWMHints start{};
    start.flags = StateHint;
    start.initial_state = options.iconic ? IconicState : NormalState;
    XSetWMHints(display, own.window, &start);
    // Without this protocol, closing the window would cut the X connection instead of sending a
    // message that the run can answer.
    own.deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, own.window, &own.deleteWindow, 1);
    XSelectInput(display, own.window, KeyPressMask | StructureNotifyMask);
    XMapWindow(display, own.window);
    own.ownWindow = true;
    return own;
}

// The window XScreenSaver names, else the (virtual) root; none when the name is no id.
Window rootPlace(Display* display) {
    const char* named = std::getenv("XSCREENSAVER_WINDOW");
    if (named == nullptr || *named == '\0') {
        return virtualRoot(display, DefaultScreen(display));
    }
    unsigned long window = 0;
    // A refused text leaves `window` at 0, which the caller takes as no window.
    if (!readWindowId(named, window)) {
        std::fprintf(stderr, "%s: XSCREENSAVER_WINDOW holds no window id: \"%s\"\n", programName,
                     named);
    }
    return window;
}

// The window a child of the root names in __SWM_VROOT, or none.
Window advertisedRoot(Display* display, Atom property, Window child) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    // A missing property also returns Success, so the type, format and count are checked too. Xlib
    // hands 32-bit items over as longs, even where a long has 64 bits, hence the cast below.
    if (XGetWindowProperty(display, child, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &left, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1) {
        named = Window(*reinterpret_cast<unsigned long*>(data));
    }
    // Freed whatever the checks said, since an empty property can come with a buffer too.
    if (data != nullptr) {
        XFree(data);
    }
    return named;
}

}  // namespace

Window virtualRoot(Display* display, int screen) {
    const Window root = RootWindow(display, screen);
    const Atom property = XInternAtom(display, "__SWM_VROOT", False);
    Window parent = 0, unused = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = root;
    if (XQueryTree(display, root, &unused, &parent, &children, &count) != 0) {
        // Ends at the first child that names a window other than the root.
        for (unsigned i = 0; i < count && found == root; ++i) {
            const Window named = advertisedRoot(display, property, children[i]);
            found = named != 0 ? named : root;
        }
        if (children != nullptr) {
            XFree(children);
        }
    }
    return found;
}

DrawingWindow chooseDrawingWindow(Display* display, const SaverOptions& options) {
    switch (options.place) {
        case DrawingPlace::OwnWindow:
            return makeOwnWindow(display, options);
        case DrawingPlace::GivenWindow:
            // A given window, like the root below, gets no hints, event mask or close protocol
            // here.
            return {options.window, false, 0};
        case DrawingPlace::Root:
            return {rootPlace(display), false, 0};
    }
    return {};
}

}  // namespace saver
