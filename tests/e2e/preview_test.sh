#!/usr/bin/env bash
# /p makes the saver's window a disabled child filling the window whose handle it is given, leaves
# the rest of the screen alone, and ends with that window; the exit code is the run's.
# Wine does not show what one process draws into a child of another process's window, so the
# drawing itself is seen in the saver window's own tests, where both live in one process.
# Usage: preview_test.sh FLOCK_SCR SETTINGS_HOST
. "$(dirname "$0")/lib.sh"
install_saver "$1"
screenshot "$work/before.png"

start_program "$2" preview "$(windows_path "$saver")" 2500
wait_for_window "Settings host" >/dev/null
sleep 1.5
screenshot "$work/screen.png"
wait_for_exit "$pid" 20
tr -d '\r' <"$work/output.txt" >"$work/host.clean"

handle=$(head -n 1 "$work/host.clean")
{ [[ "$handle" =~ ^[0-9]+$ ]] && [ "$handle" -ne 0 ]; } || fail "the host printed no window handle"
expected='saver "Screensaver" child disabled visible filling-the-area of-its-own-process'
saver_line=$(sed -n 2p "$work/host.clean")
[ "$saver_line" = "$expected" ] || fail "the saver's window: $saver_line"
grep -qx "exit 0" "$work/host.clean" || fail "the screensaver's exit code: $(tail -n 1 "$work/host.clean")"
[ "$exit_code" -eq 0 ] || fail "the host ended with $exit_code"

# Away from the host, the screen is as it was: the saver did not run full screen.
convert "$work/before.png" -crop 400x300+600+450 +repage "$work/before-corner.png"
convert "$work/screen.png" -crop 400x300+600+450 +repage "$work/screen-corner.png"
moved=$(differing_pixels "$work/before-corner.png" "$work/screen-corner.png")
[ "$moved" -eq 0 ] || fail "$moved pixels changed away from the host window"
echo "preview: in window $handle, $saver_line; ended with it, exit code 0"
