/* A stand-in for the X server's Xinerama library that tells of two monitors of 1024 x 768 side
 * by side on one 2048 x 768 screen, the primary one on the right, so that Wine sees a second
 * monitor to the left of the primary one. Xvfb's own Xinerama would place every screen at 0,0.
 * Wine loads the library by its soname into its own process; the structure is the library's
 * own record of a screen. It needs nothing but malloc, which Wine's X11 driver frees with XFree.
 */
#include <stddef.h>

typedef struct {
    int screen_number;
    short x_org;
    short y_org;
    short width;
    short height;
} XineramaScreenInfo;

void* malloc(size_t size);

int XineramaQueryExtension(void* display, int* event_base, int* error_base) {
    (void)display;
    *event_base = 0;
    *error_base = 0;
    return 1;
}

int XineramaIsActive(void* display) {
    (void)display;
    return 1;
}

XineramaScreenInfo* XineramaQueryScreens(void* display, int* count) {
    static const XineramaScreenInfo screens[2] = {{0, 1024, 0, 1024, 768}, {1, 0, 0, 1024, 768}};
    XineramaScreenInfo* copy = malloc(sizeof screens);
    (void)display;
    if (copy == NULL) {
        *count = 0;
        return NULL;
    }
    copy[0] = screens[0];
    copy[1] = screens[1];
    *count = 2;
    return copy;
}
