#!/usr/bin/env bash
# /c opens "Cofigure screensaver"; a name and values typed in and "Save configuration" pressed
# write the .cfg beside the module, byte for byte; the next /s runs with those values. A second
# set saved, the dialog opened again lists both and shows the last. Given a folder name, the
# screensaver lies in a folder of that name.
# Usage: configure_test.sh FLOCK_SCR WINDOW_TEXTS [FOLDER_NAME]
. "$(dirname "$0")/lib.sh"
install_saver "$1" "${3:-}"
window_texts=$2

open_dialog "$saver"
sleep 0.5

# The name box has the focus; Tab goes through the edits in the dialog's tab order. Leaving an
# edit shows every value again, which drops the selection that Tab made in the next one, so its
# text is selected by hand before typing over it. Total number 0 leaves the screen empty.
replace_text() {
    xdotool key --delay 60 Home shift+End
    xdotool type --delay 60 "$1"
}
xdotool type --delay 60 "Night"
xdotool key Tab
replace_text "0.1"
xdotool key Tab
replace_text "0"
# Past the nine other edits, Preview and About, to Save configuration.
press_key_times 12 Tab
xdotool key space
sleep 1
xdotool key Escape
wait_for_exit "$pid"
[ "$exit_code" -eq 0 ] || fail "the dialog ended with exit code $exit_code"

[ -f "$config" ] || fail "no flock.cfg beside the screensaver"
write_one_set "$work/expected.cfg" Night 0.1 0
cmp "$work/expected.cfg" "$config" ||
    fail "flock.cfg differs: $(od -An -tx1 "$config")"

# The next full-screen run loads the saved set: no creatures, so it stays black.
start_program "$saver" /s
window=$(wait_for_window Screensaver)
sleep 1.5
screenshot "$work/empty.png"
[ "$(brightest "$work/empty.png")" -eq 0 ] || fail "creatures drawn with a total number of 0"
press_key_in "$window" space
wait_for_exit "$pid"
[ "$exit_code" -eq 0 ] || fail "the saver ended with exit code $exit_code"

open_dialog "$saver"
sleep 0.5
replace_text "Dawn"
# Past the eleven edits, Preview and About, to Save configuration.
press_key_times 14 Tab
xdotool key space
sleep 1
xdotool key Escape
wait_for_exit "$pid"

start_program "$saver" /c
dialog=$(wait_for_window "Cofigure screensaver")
"$wine_run" "$window_texts" "Cofigure screensaver" | tr -d '\r' >"$work/texts.txt" ||
    fail "the dialog could not be read"
press_key_in "$dialog" Escape
wait_for_exit "$pid"
listed=$({ grep '^item: ' "$work/texts.txt" || true; } | tr '\n' '|')
[ "$listed" = "item: Dawn|item: Night|" ] || fail "the list holds $listed, wanted Dawn and Night"
grep -qxF Dawn "$work/texts.txt" || fail "the name box does not show Dawn"
echo "configure: flock.cfg of $(stat -c %s "$config") bytes as expected; /s drew no creature;"
echo "opened again, the list holds Dawn and Night"
