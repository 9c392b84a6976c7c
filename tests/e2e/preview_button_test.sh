#!/usr/bin/env bash
# The dialog's Preview button works from the keyboard: Tab to it and Enter shows the full-screen
# preview, which stays until the next key, and the dialog is there again after it.
# Usage: preview_button_test.sh FLOCK_SCR
. "$(dirname "$0")/lib.sh"
install_saver "$1"

start_program "$saver" /c
dialog=$(wait_for_window "Cofigure screensaver")
xdotool windowfocus --sync "$dialog"
sleep 0.5
# From the name box past the eleven edits to Preview.
xdotool key --delay 60 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
xdotool key Return
wait_for_window Screensaver >/dev/null
sleep 1.5
xdotool search --onlyvisible --name '^Screensaver$' >/dev/null ||
    fail "the preview ended without a key"
xdotool key space
tries=0
while xdotool search --onlyvisible --name '^Screensaver$' >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -le 40 ] || fail "the preview did not end on the next key"
    sleep 0.05
done
kill -0 "$pid" 2>/dev/null || fail "the dialog ended with the preview"
press_key_in "$dialog" Escape
wait_for_exit "$pid"
[ "$exit_code" -eq 0 ] || fail "the dialog ended with exit code $exit_code"
echo "preview button: Enter showed the preview, which ended on the next key; exit code 0"
