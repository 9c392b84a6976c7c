#!/usr/bin/env bash
# How soon each front end shows its first frame, and how soon it is gone after what ends it, for
# a flock of 10^6 and for one of 10^8 cut to what memory holds. Each run is ended one second
# after its first frame shows, or when FIRST_FRAME_LIMIT seconds (default 30) have passed
# without one. Prints a Markdown table: the median and the range of RUNS runs (default 5) of
# each ending. Run by hand on built trees (scripts/test.sh builds them), pinned away from other
# work, such as: taskset -c 2-11 bench/run_ending_bench.sh [x11] [windows] [web]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${RUNS:-5}
first_frame_limit=${FIRST_FRAME_LIMIT:-30}
# shellcheck source=scripts/display.sh
. "$root/scripts/display.sh"
# shellcheck source=bench/run_timing.sh
. "$root/bench/run_timing.sh"
# shellcheck source=bench/x11_runs.sh
. "$root/bench/x11_runs.sh"
# shellcheck source=bench/windows_runs.sh
. "$root/bench/windows_runs.sh"

bench_web() {
    node --no-experimental-fetch "$root/bench/web_runs.mjs" "$build/web/web" "$runs" \
        "$first_frame_limit"
}

trap stop_display EXIT
[ $# -gt 0 ] || set -- x11 windows web
print_table_head
for front_end in "$@"; do
    case $front_end in
        x11 | windows | web) "bench_$front_end" ;;
        *) echo "usage: run_ending_bench.sh [x11] [windows] [web]" >&2 && exit 2 ;;
    esac
done
