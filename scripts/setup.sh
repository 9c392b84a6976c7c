#!/usr/bin/env bash
# Installs what the build and the tests need, only what is missing, from Debian's packages, and
# makes the private Wine prefix under the build folder. Safe to run again and again. Package
# names given as arguments are installed too, for the commands that need more than the tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev python3
    googletest libgtest-dev libbenchmark-dev
    g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    wine wine32:i386 wine64 xvfb xauth xdotool imagemagick openbox locales
    libx11-dev xscreensaver x11-utils
    dpkg-dev lintian
    emscripten node-acorn nodejs chromium
    "$@"
)

sudo_if_needed() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

# npm comes with some builds of Node; Debian's is needed only where the Node in use has none.
if ! command -v npm >/dev/null; then
    missing+=(npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        sudo_if_needed dpkg --add-architecture i386
    fi
    sudo_if_needed apt-get update -qq
    sudo_if_needed env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A private prefix for the tests and the run command, for the Wine this machine runs; made once,
# then reused.
# shellcheck source=scripts/wine.sh
. "$root/scripts/wine.sh"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "setup: making the Wine prefix ($WINEARCH)"
    mkdir -p "$build"
    "$wine_loader" wineboot -i >/dev/null 2>&1 || true
    wineserver -w
fi
[ -f "$WINEPREFIX/system.reg" ] || { echo "setup: the Wine prefix could not be made" >&2; exit 1; }
# The web tests' npm packages, exactly as their lock file pins them; installed again only when
# the lock file has changed since.
web_tests=$root/tests/web
if ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock"; then
    echo "setup: installing the web tests' npm packages"
    (cd "$web_tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts)
    cp "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock"
fi
echo "setup: ready"
