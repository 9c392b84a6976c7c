#!/usr/bin/env bash
# Installs what is missing, builds the native, the Windows and the web trees from scratch and runs
# every suite: natively, the Windows executables under Wine inside a private Xvfb display, and the
# WebAssembly build under Node and in headless Chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

"$root/scripts/setup.sh"
# shellcheck source=scripts/wine.sh
. "$root/scripts/wine.sh"

rm -rf "$build/native" "$build/release" "$build/sanitized" "$build/fuzz" "$build/windows" \
    "$build/windows-product" "$build/web"
cmake -S "$root" -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build/native" -j "$jobs"
# The optimised build only builds: its warnings, which the optimiser alone finds, count as one
# failure.
cmake -S "$root" -B "$build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build/release" -j "$jobs" 2>&1 | tee "$build/release/build.log"
release_warnings=$(grep -c 'warning:' "$build/release/build.log" || true)
CC=clang CXX=clang++ cmake -S "$root" -B "$build/sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DSAVER_SANITIZE=ON
cmake --build "$build/sanitized" -j "$jobs"
CC=clang CXX=clang++ cmake -S "$root" -B "$build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSAVER_FUZZ=ON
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

# shellcheck source=scripts/display.sh
. "$root/scripts/display.sh"
start_display
trap stop_display EXIT

passed=0
failed=0
skipped=0
if [ "$release_warnings" -eq 0 ]; then
    passed=$((passed + 1))
else
    echo "the Release build warned $release_warnings times"
    failed=$((failed + 1))
fi
# Runs one tree's ctest and adds its counts to the totals; a tree whose ctest prints no summary
# counts as one failure.
run_suite() {
    local name=$1 dir=$2 parallel=$3 log summary bad total skips
    shift 3
    log=$(mktemp)
    echo "== $name tests"
    (cd "$dir" && ctest --output-on-failure --timeout 900 -j "$parallel" "$@") 2>&1 | tee "$log" || true
    summary=$(grep -E '[0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 || true)
    skips=$(grep -cE '^\s+[0-9]+ - .* \(Skipped\)$' "$log" || true)
    rm -f "$log"
    if [ -z "$summary" ]; then
        failed=$((failed + 1))
        return
    fi
    bad=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$summary")
    total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$summary")
    passed=$((passed + total - bad - skips))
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
