#!/usr/bin/env bash
# Runs the Windows build's frame-rate benchmark under Wine on a private Xvfb display, as the
# test command runs the Windows tests. Usage: bench/frame_rate_bench.sh [smoke]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
# shellcheck source=scripts/wine.sh
. "$root/scripts/wine.sh"
# shellcheck source=scripts/display.sh
. "$root/scripts/display.sh"
start_display || exit 1
trap stop_display EXIT
"$root/scripts/wine-run" "$build/windows/bench/frame_rate_bench.exe" "$@" | tr -d '\r'
