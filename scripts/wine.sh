# shellcheck shell=bash
# Chooses the Wine this machine can run, and with it the Windows build that the tests and the
# run command use. Sourced. The product is a 32-bit program, but 32-bit Wine needs the kernel to
# run 32-bit Linux code, which some machines and virtual machines have switched off; there the
# same sources are built for 64-bit Windows and run under 64-bit Wine instead, so that every
# Windows suite still runs. Sets windows_arch (i686 or x86_64), the toolchain file for it, and
# the loader, architecture and default prefix of its Wine.
wine_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if /usr/lib/wine/wine --version >/dev/null 2>&1; then
    windows_arch=i686
    wine_loader=/usr/lib/wine/wine
    WINEARCH=win32
    wine_prefix_name=wine-prefix
else
    windows_arch=x86_64
    wine_loader=/usr/lib/wine/wine64
    WINEARCH=win64
    wine_prefix_name=wine-prefix-64
fi
# shellcheck disable=SC2034 # for the scripts that source this one
windows_toolchain=$wine_scripts/../cmake/mingw-$windows_arch.cmake
# Wine's own start-up scripts and every program it starts find the loader here.
WINELOADER=$wine_loader
: "${WINEPREFIX:=${BUILD_DIR:-$wine_scripts/../build}/$wine_prefix_name}"
: "${WINEDEBUG:=-all}"
: "${WINEDLLOVERRIDES:=mscoree,mshtml=}"
export WINEARCH WINELOADER WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
