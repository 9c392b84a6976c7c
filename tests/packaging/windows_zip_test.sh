#!/usr/bin/env bash
# The zip of the Windows screensaver, as a Windows user gets it: named for the version the project
# declares, holding the 32-bit screensaver that carries that version, a read-me and the licence
# as texts that Notepad shows line by line.
# Usage: windows_zip_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/test_steps.sh
. "$here/../support/test_steps.sh"
# shellcheck source=lib.sh
. "$here/lib.sh"
build=$1 source=$2
version=$(declared_version "$source")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

zip=$(pack_tree "$build" "$work/packages")
folder=flock-$version-win32
[ "$(basename "$zip")" = "$folder.zip" ] || fail "the zip is named $(basename "$zip")"
listing=$(cmake -E tar tf "$zip" | grep -v '/$' | sort)
expected="$folder/LICENSE.txt
$folder/README.txt
$folder/flock.scr"
[ "$listing" = "$expected" ] || fail "the zip holds: $listing"
(cd "$work" && cmake -E tar xf "$zip")
unpacked=$work/$folder

# what | expected line of pe_version.py
told=$(python3 "$here/pe_version.py" "$unpacked/flock.scr")
for expected in "machine 0x14c" "subsystem 2" "fixed $version.0" "fixed product $version.0" \
    "FileVersion $version" "ProductVersion $version"; do
    grep -qxF "$expected" <<<"$told" || fail "flock.scr tells $(tr '\n' ',' <<<"$told"), not $expected"
done
echo "flock.scr: $(tr '\n' ' ' <<<"$told")"

for text in README.txt LICENSE.txt; do
    lines=$(wc -l <"$unpacked/$text")
    crlf=$(grep -c $'\r$' "$unpacked/$text" || true)
    { [ "$lines" -gt 0 ] && [ "$crlf" -eq "$lines" ]; } || fail "$text: $crlf of $lines lines end in CR LF"
done
tr -d '\r' <"$unpacked/LICENSE.txt" | cmp -s - "$source/LICENSE" || fail "LICENSE.txt is not the licence"
readme=$(tr -d '\r' <"$unpacked/README.txt")
# what the read-me must tell | text that tells it
tells=(
    "its version|Flock $version"
    "the installer first|The installer, flock-$version-setup.exe, is the simple way"
    "the zip as the portable way|flock-$version-win32.zip, is the portable way"
    "install by right-click|Right-click flock.scr and choose \"Install\""
    "where the sets are kept|kept in the file flock.cfg, beside flock.scr"
    "the licence|LICENSE.txt"
)
for row in "${tells[@]}"; do
    IFS='|' read -r what text <<<"$row"
    grep -qF "$text" <<<"$readme" || fail "README.txt does not tell $what (\"$text\")"
done
echo "windows zip: $(tr '\n' ' ' <<<"$listing")passed"
