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
    wine wine32:i386 xvfb xauth xdotool imagemagick openbox
    libx11-dev xscreensaver x11-utils
    dpkg-dev lintian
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

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        sudo_if_needed dpkg --add-architecture i386
    fi
    sudo_if_needed apt-get update -qq
    sudo_if_needed env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A private 32-bit prefix for the tests and the run command; made once, then reused.
export WINEPREFIX=$build/wine-prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "setup: making the Wine prefix"
    mkdir -p "$build"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
fi
[ -f "$WINEPREFIX/system.reg" ] || { echo "setup: the Wine prefix could not be made" >&2; exit 1; }
echo "setup: ready"
