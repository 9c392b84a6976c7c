#!/usr/bin/env bash
# Installs what is missing, builds the Windows screensaver and starts it under Wine on the
# current display: full screen by default, or with the switch given (/c opens the dialog).
# With --x11 first, builds the native X11 saver instead and starts it in a window of its own,
# with the options that follow (such as --total-number 200). With --web first, builds the web
# page and serves it on the loopback address, at the port that follows (8019 by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

"$root/scripts/setup.sh"
if [ "${1:-}" = --web ]; then
    port=${2:-8019}
    jobs=$(nproc 2>/dev/null || echo 2)
    # shellcheck source=scripts/web.sh
    . "$root/scripts/web.sh"
    build_web_tree "$build/web" flock_page
    echo "run: the flock is at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
    exec python3 -m http.server --bind 127.0.0.1 --directory "$build/web/web" "$port"
fi
if [ "${1:-}" = --x11 ]; then
    shift
    cmake -S "$root" -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build/native" --target flock_x11
    if [ -z "${DISPLAY:-}" ]; then
        echo "run: no display to show the saver on (DISPLAY is not set)." >&2
        exit 1
    fi
    exec "$build/native/x11/flocksaver" "$@"
fi
# shellcheck source=scripts/wine.sh
. "$root/scripts/wine.sh"
cmake -S "$root" -B "$build/windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain"
cmake --build "$build/windows"

saver="$build/windows/windows/flock.scr"
if [ -z "${DISPLAY:-}" ]; then
    echo "run: no display to show the screensaver on (DISPLAY is not set)." >&2
    exit 1
fi
exec "$root/scripts/run-saver" "$saver" "${@:-/s}"
