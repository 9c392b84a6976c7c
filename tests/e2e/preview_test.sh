#!/usr/bin/env bash
# /p draws inside the window whose handle it is given, and ends with that window; the exit
# code is the run's.
# Usage: preview_test.sh FLOCK_SCR PREVIEW_HOST
. "$(dirname "$0")/lib.sh"
install_saver "$1"
screenshot "$work/before.png"

"$wine_run" "$2" "Z:${saver//\//\\}" 3000 >"$work/host.txt" &
pid=$!
background_pids+=("$pid")
host=$(wait_for_window "Preview host")
sleep 2
screenshot "$work/host.png" "$host"
screenshot "$work/screen.png"
code=$(wait_for_exit "$pid" 20)

tr -d '\r' <"$work/host.txt" >"$work/host.clean"
handle=$(head -n 1 "$work/host.clean")
[[ "$handle" =~ ^[0-9]+$ ]] && [ "$handle" -ne 0 ] || fail "the host printed no window handle"
grep -qx "exit 0" "$work/host.clean" || fail "the screensaver's exit code: $(tail -n 1 "$work/host.clean")"
[ "$code" -eq 0 ] || fail "the host ended with $code"

# The preview area starts white; the saver paints it black and draws white tails on it.
size=$(convert "$work/host.png" -format "%[fx:w*h]" info:)
black=$(count_colour "$work/host.png" 000000)
white=$(count_colour "$work/host.png" FFFFFF)
[ "$black" -gt $((320 * 240 * 9 / 10)) ] || fail "only $black of $size pixels of the host are black"
[ "$white" -gt 0 ] || fail "no creature drawn in the preview"
# Away from the host, the screen is as it was: the saver did not cover it.
convert "$work/before.png" -crop 400x300+600+450 +repage "$work/before-corner.png"
convert "$work/screen.png" -crop 400x300+600+450 +repage "$work/screen-corner.png"
moved=$(differing_pixels "$work/before-corner.png" "$work/screen-corner.png")
[ "$moved" -eq 0 ] || fail "$moved pixels changed away from the host window"
echo "preview: window $handle, $black black and $white white pixels of $size, exit code 0"
