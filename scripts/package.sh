#!/usr/bin/env bash
# Builds both savers in release trees of their own and packs them into build/packages/: the
# Debian package of the X11 saver, which lintian must find free of every tag down to the pedantic
# ones, and the zip of the Windows screensaver with its installer beside it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
packages=$build/packages
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

"$root/scripts/setup.sh"

# The Debian package is built with Debian's own flags (hardening; no build folder in the binary),
# the flags dpkg-buildpackage would give.
native=$build/release-native
(
    cd "$root"
    CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
        CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
        LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
        cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
)
cmake --build "$native" -j "$jobs" --target flock_x11

windows=$build/release-windows
cmake -S "$root" -B "$windows" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake"
cmake --build "$windows" -j "$jobs" --target flock

mkdir -p "$packages"
for tree in "$native" "$windows"; do
    rm -rf "$tree/packages"
    (cd "$tree" && cpack)
    find "$tree/packages" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.zip' -o -name '*.exe' \) \
        -exec cp {} "$packages/" \;
done

deb=$(find "$native/packages" -maxdepth 1 -name '*.deb')
lintian -I --pedantic --fail-on error,warning,info,pedantic "$deb"
# The tests run the installer that users get only where the machine runs 32-bit code; what can
# be seen of it without running it is checked here every time, as lintian checks the Debian
# package.
installer=$(find "$windows/packages" -maxdepth 1 -name '*-setup.exe')
zip=$(find "$windows/packages" -maxdepth 1 -name '*.zip')
"$root/tests/packaging/windows_installer_check.sh" "$installer" "$zip" "$root" \
    "$windows/windows/res/flock.ico"
echo "package: made $(cd "$packages" && ls)"
