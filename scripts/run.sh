#!/usr/bin/env bash
# Installs what is missing, builds the Windows screensaver and starts it under Wine on the
# current display: full screen by default, or with the switch given (/c opens the dialog).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build/windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake"
cmake --build "$build/windows"

saver="$build/windows/app/flock.scr"
if [ -z "${DISPLAY:-}" ]; then
    echo "run: no display to show the screensaver on (DISPLAY is not set)." >&2
    exit 1
fi
exec "$root/scripts/run-saver" "$saver" "${@:-/s}"
