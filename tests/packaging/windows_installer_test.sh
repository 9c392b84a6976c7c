#!/usr/bin/env bash
# The Windows installer run under Wine, in a prefix of its own made for a user of the given name,
# so that the user's folders carry that name. An older version installed silently and its
# flock.scr /c saving a set; the installer over it keeps that flock.cfg, puts the zip's files in
# the user's programs folder and chooses the saver, keeping the timeout. The silent uninstall
# removes the files and its key, keeps flock.cfg and clears the chosen saver; a second one, after
# the user chose another saver, leaves that choice alone. Nothing is written outside the user's
# profile and HKCU.
# Usage: windows_installer_test.sh BUILD_DIR SOURCE_DIR USER_NAME
set -euo pipefail
packaging_tests=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1") source=$(realpath "$2")
export USER=$3
prefix=$(mktemp -d)
export WINEPREFIX=$prefix
# shellcheck source=../e2e/lib.sh
. "$packaging_tests/../e2e/lib.sh"
# shellcheck source=lib.sh
. "$packaging_tests/lib.sh"
trap 'wineserver -k 2>/dev/null || true; cleanup; rm -rf "$prefix"' EXIT
version=$(declared_version "$source")

"$wine_run" wineboot -i >/dev/null 2>&1 || true
wineserver -w
folder_windows="C:\\users\\$USER\\AppData\\Local\\Programs\\Flock"
folder=$prefix/drive_c/users/$USER/AppData/Local/Programs/Flock
[ -d "$prefix/drive_c/users/$USER" ] || fail "Wine made no profile folder for $USER"

mkdir "$work/packages"
zip=$(pack_tree "$build" "$work/packages")
installer=$work/packages/flock-$version-setup.exe
(cd "$work" && cmake -E tar xf "$zip")
unpacked=$work/$(basename "$zip" .zip)
arch=x86
told=$(python3 "$packaging_tests/pe_version.py" "$installer")
grep -qxF "machine 0x8664" <<<"$told" && arch=x64
older=$work/flock-0.9.0-setup.exe
makensis -V2 -DVERSION=0.9.0 -DARCH=$arch "-DSTAGE=$unpacked" \
    "-DICON=$build/windows/res/flock.ico" "-DOUTFILE=$older" \
    "$source/packaging/windows-installer.nsi"

desktop='HKCU\Control Panel\Desktop'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Flock'
# The value $2 of the key $1 as reg query prints it, in the console's code page, 437 under Wine's
# default locale; nothing when there is no such value.
registry_value() {
    { "$wine_run" reg query "$1" /v "$2" 2>/dev/null || true; } | iconv -f CP437 -t UTF-8 |
        tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
expect_value() {
    local told
    told=$(registry_value "$1" "$2")
    [ "$told" = "$3" ] || fail "$4: $2 is \"$told\", not \"$3\""
}
# Runs a silent installer or uninstaller and waits for it and every program it started: the
# uninstaller runs on from a copy of itself and its first process ends at once.
run_silently() {
    "$wine_run" "$@" /S || fail "$(basename "$1") /S ended with exit code $?"
    wineserver -w
}

"$wine_run" reg add "$desktop" /v ScreenSaveTimeOut /d 300 /f >/dev/null
wineserver -w
touch "$work/before-install"
sleep 1
run_silently "$older"
expect_value "$uninstall_key" DisplayVersion 0.9.0 "after the older install"

start_program "$folder_windows\\flock.scr" /c
dialog=$(wait_for_window "Cofigure screensaver")
xdotool windowfocus --sync "$dialog"
sleep 0.5
# The name box has the focus; past the eleven edits, Preview and About, to Save configuration.
xdotool type --delay 60 "Kept"
xdotool key --delay 60 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
sleep 1
xdotool key Escape
wait_for_exit "$pid"
[ -f "$folder/flock.cfg" ] || fail "no flock.cfg beside the installed flock.scr"
head -c 5 "$folder/flock.cfg" | cmp -s - <(printf 'Kept\0') ||
    fail "flock.cfg does not hold the set Kept"
cp "$folder/flock.cfg" "$work/saved.cfg"

run_silently "$installer"
for file in flock.scr README.txt LICENSE.txt; do
    cmp -s "$unpacked/$file" "$folder/$file" || fail "the installed $file is not the zip's"
done
[ -f "$folder/uninstall.exe" ] || fail "no uninstaller installed"
cmp -s "$work/saved.cfg" "$folder/flock.cfg" || fail "the upgrade did not keep flock.cfg"
# key | value | expected
installed=(
    "$desktop|SCRNSAVE.EXE|$folder_windows\\flock.scr"
    "$desktop|ScreenSaveActive|1"
    "$desktop|ScreenSaveTimeOut|300"
    "$uninstall_key|DisplayName|Flock screensaver"
    "$uninstall_key|DisplayVersion|$version"
    "$uninstall_key|DisplayIcon|$folder_windows\\flock.scr,0"
    "$uninstall_key|UninstallString|\"$folder_windows\\uninstall.exe\""
)
for row in "${installed[@]}"; do
    IFS='|' read -r key name expected <<<"$row"
    expect_value "$key" "$name" "$expected" "after the install"
done

run_silently "$folder/uninstall.exe"
[ -f "$folder/flock.cfg" ] || fail "the uninstall removed flock.cfg"
left=$(cd "$folder" && ls)
[ "$left" = flock.cfg ] || fail "the uninstall left $(tr '\n' ' ' <<<"$left")in the folder"
cmp -s "$work/saved.cfg" "$folder/flock.cfg" || fail "the uninstall changed flock.cfg"
"$wine_run" reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstall key is still there"
expect_value "$desktop" SCRNSAVE.EXE "" "after the uninstall"
expect_value "$desktop" ScreenSaveActive 0 "after the uninstall"
expect_value "$desktop" ScreenSaveTimeOut 300 "after the uninstall"

run_silently "$installer"
other='C:\windows\system32\other.scr'
"$wine_run" reg add "$desktop" /v SCRNSAVE.EXE /d "$other" /f >/dev/null
run_silently "$folder/uninstall.exe"
expect_value "$desktop" SCRNSAVE.EXE "$other" "after the uninstall once another saver was chosen"
expect_value "$desktop" ScreenSaveActive 1 "after the uninstall once another saver was chosen"

# By the time of the change, since a copied file keeps the time it was written.
outside=$(find "$prefix/drive_c" -cnewer "$work/before-install" -type f \
    -not -path "$prefix/drive_c/users/*")
[ -z "$outside" ] || fail "written outside the user's profile: $outside"
grep -qi flock "$prefix/system.reg" && fail "written into HKEY_LOCAL_MACHINE"
echo "installer for $USER: installed, upgraded over 0.9.0 keeping flock.cfg, uninstalled twice"
