# shellcheck shell=bash disable=SC2154 # root, here and work are lib.sh's
# A display of two monitors of 1024 x 768 side by side, the primary one on the right, as Wine
# sees it: one wide Xvfb screen, and a stand-in Xinerama library, built here from its source,
# that tells Wine of two monitors on it. The monitors are fixed when the Wine server starts, so
# the shared one is ended first; a Wine of its own starts with the first program, and it and the
# display end with the test, after which the shared server comes back. Sourced after lib.sh.
set -euo pipefail
# shellcheck source=../../scripts/display.sh
. "$root/scripts/display.sh"

start_two_monitors() {
    # Wine's X11 driver runs in the Windows program's own process, so the library is built for
    # the width of the Wine in use (scripts/wine.sh).
    local width=-m64
    [ "$WINEARCH" = win64 ] || width=-m32
    mkdir "$work/xinerama"
    cc "$width" -O2 -fPIC -shared -nostdlib -Wl,-soname,libXinerama.so.1 \
        -o "$work/xinerama/libXinerama.so.1" "$here/two_monitors_xinerama.c" ||
        fail "the stand-in Xinerama library could not be built"
    # Wine asks RandR first where its library is installed, and Xvfb's RandR tells of one
    # monitor; an empty library of that name makes Wine fall back to Xinerama.
    cc "$width" -fPIC -shared -nostdlib -Wl,-soname,libXrandr.so.2 -x c /dev/null \
        -o "$work/xinerama/libXrandr.so.2" || fail "the empty RandR library could not be built"
    wineserver -k 2>/dev/null || true
    wineserver -w
    trap 'cleanup; stop_display' EXIT
    start_display 2048x768 || fail "no display"
    export LD_LIBRARY_PATH=$work/xinerama${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
}
