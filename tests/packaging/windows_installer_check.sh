#!/usr/bin/env bash
# The Windows installer as a file, without running it: named for the version, a program for the
# same machine as the zip's flock.scr that carries the version in its version resource, asking
# for no more than the user's own rights, showing the saver's icon, and holding exactly the zip's
# three files, byte for byte, besides its uninstaller and the plug-ins NSIS unpacks for itself.
# Usage: windows_installer_check.sh INSTALLER ZIP SOURCE_DIR ICON
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/test_steps.sh
. "$here/../support/test_steps.sh"
# shellcheck source=lib.sh
. "$here/lib.sh"
installer=$1 zip=$(realpath "$2") icon=$4
version=$(declared_version "$3")
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT

[ "$(basename "$installer")" = "flock-$version-setup.exe" ] ||
    fail "the installer is named $(basename "$installer")"
(cd "$unpacked" && cmake -E tar xf "$zip")
folder=$unpacked/$(basename "$zip" .zip)

machine=$(python3 "$here/pe_version.py" "$folder/flock.scr" | grep '^machine ')
told=$(python3 "$here/pe_version.py" "$installer")
for expected in "$machine" "subsystem 2" "fixed $version.0" "fixed product $version.0" \
    "FileVersion $version" "ProductVersion $version"; do
    grep -qxF "$expected" <<<"$told" ||
        fail "the installer tells $(tr '\n' ',' <<<"$told"), not $expected"
done
# Without this manifest entry Windows takes a program named "setup" for one that needs an
# administrator.
grep -qaF 'requestedExecutionLevel level="asInvoker"' "$installer" ||
    fail "the installer's manifest does not ask to run with the user's own rights"

# Every image of the icon file stands in the installer as it is, which NSIS's own icon would not.
python3 - "$icon" "$installer" <<'PYTHON' || fail "the installer does not show the saver's icon"
import struct
import sys

icon = open(sys.argv[1], "rb").read()
program = open(sys.argv[2], "rb").read()
for entry in range(struct.unpack_from("<H", icon, 4)[0]):
    size, offset = struct.unpack_from("<II", icon, 6 + 16 * entry + 8)
    if icon[offset:offset + size] not in program:
        sys.exit(1)
PYTHON

# The first path 7z lists is the installer's own.
listing=$(7z l -slt "$installer" | sed -n 's/^Path = //p' | tail -n +2 |
    grep -v "^[$]PLUGINSDIR/" | sort)
expected="LICENSE.txt
README.txt
flock.scr
uninstall.exe"
[ "$listing" = "$expected" ] || fail "the installer holds: $(tr '\n' ' ' <<<"$listing")"
for file in flock.scr README.txt LICENSE.txt; do
    7z x -so "$installer" "$file" 2>/dev/null | cmp -s - "$folder/$file" ||
        fail "the installer's $file is not the zip's"
done
echo "installer: $(tr '\n' ' ' <<<"$told")holds the zip's files"
