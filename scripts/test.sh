#!/usr/bin/env bash
# Installs what is missing, builds the native, the Windows and the web trees from scratch and runs
# every suite: natively, the Windows executables under Wine inside a private Xvfb display, and the
# WebAssembly build under Node and in headless Chromium.
# With --quick, the inner loop instead: the native tree built where it stands, its unit suites.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

# Configures tree $1 as its preset in CMakePresets.json says, in the build folder.
configure_tree() {
    cmake --preset "$1" -S "$root" -B "$build/$1" >/dev/null
}

if [ "${1:-}" = --quick ]; then
    configure_tree native
    cmake --build "$build/native" -j "$jobs"
    cd "$build/native"
    exec ctest --output-on-failure --timeout 900 -j "$jobs" -L unit
fi

"$root/scripts/setup.sh"
# shellcheck source=scripts/wine.sh
. "$root/scripts/wine.sh"

rm -rf "$build/native" "$build/release" "$build/sanitized" "$build/fuzz" "$build/windows" \
    "$build/windows-product" "$build/web"
configure_tree native
cmake --build "$build/native" -j "$jobs"
# The optimised build only builds, its warnings errors: the optimiser alone finds some of them.
# It counts as one test.
configure_tree release
release_status=0
cmake --build "$build/release" -j "$jobs" || release_status=$?
configure_tree sanitized
cmake --build "$build/sanitized" -j "$jobs"
configure_tree fuzz
cmake --build "$build/fuzz" -j "$jobs"
cmake -S "$root" -B "$build/windows" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" -DNATIVE_BUILD_DIR="$build/native"
cmake --build "$build/windows" -j "$jobs"
# Where this machine's Wine runs only the 64-bit build, the 32-bit one that users get is built in
# a tree of its own, and its package is checked there.
if [ "$windows_arch" != i686 ]; then
    cmake -S "$root" -B "$build/windows-product" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DNATIVE_BUILD_DIR="$build/native"
    cmake --build "$build/windows-product" -j "$jobs"
fi
# shellcheck source=scripts/web.sh
. "$root/scripts/web.sh"
build_web_tree "$build/web" all "$build/native"

passed=0
failed=0
skipped=0
if [ "$release_status" -eq 0 ]; then
    passed=$((passed + 1))
else
    echo "the release build failed"
    failed=$((failed + 1))
fi

# shellcheck source=scripts/display.sh
. "$root/scripts/display.sh"
start_display
trap stop_display EXIT

# Runs one tree's ctest, with any further arguments given, which decides by its exit status
# whether the tree passed, and adds the counts of its JUnit report to the totals. A tree that
# fails with no failing test in its report (a ctest that could not run) counts as one failure.
run_suite() {
    local name=$1 dir=$2 parallel=$3 status=0 report counts total bad skips
    shift 3
    report=$dir/ctest-report.xml
    rm -f "$report"
    echo "== $name tests"
    (cd "$dir" && ctest --output-on-failure --timeout 900 --no-tests=error -j "$parallel" \
        --output-junit "$report" "$@") || status=$?
    counts=$(python3 - "$report" 2>/dev/null <<'COUNTS' || echo "0 0 0"
import sys
import xml.etree.ElementTree as tree

suite = tree.parse(sys.argv[1]).getroot()
print(suite.get("tests"), suite.get("failures"), suite.get("skipped"))
COUNTS
    )
    read -r total bad skips <<<"$counts"
    passed=$((passed + total - bad - skips))
    if [ "$status" -ne 0 ] && [ "$bad" -eq 0 ]; then
        bad=1
    fi
    failed=$((failed + bad))
    skipped=$((skipped + skips))
}

run_suite native "$build/native" "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite "sanitized native" "$build/sanitized" "$jobs"
run_suite fuzzers "$build/fuzz" "$jobs"
# One at a time: the Windows tests share one display, and a window that loses the focus to
# another test's window would end its saver run.
run_suite "windows ($windows_arch, under $("$wine_loader" --version))" "$build/windows" 1
if [ "$windows_arch" != i686 ]; then
    run_suite "windows (i686, its package)" "$build/windows-product" "$jobs" -L package
fi
run_suite "web (WebAssembly, emscripten $(emcc -dumpversion))" "$build/web" "$jobs"

[ "$skipped" -eq 0 ] || echo "$skipped skipped (see above why)"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
