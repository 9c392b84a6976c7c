#!/usr/bin/env bash
# Started by the short 8.3 name of "Flock Screensaver.scr", the screensaver uses the sets
# stored beside it under the long name, "Flock Screensaver.cfg": /c shows the current one.
# Usage: short_name_test.sh FLOCK_SCR WINDOW_TEXTS SHORT_PATH
. "$(dirname "$0")/lib.sh"
window_texts=$2
short_path=$3
saver="$work/Flock Screensaver.scr"
config="$work/Flock Screensaver.cfg"
cp "$1" "$saver"

write_one_set "$config" Dusk 0.25 77

short=$("$wine_run" "$short_path" "$(windows_path "$saver")" | tr -d '\r') ||
    fail "the system gives no short name"
[[ "${short##*\\}" == *~*.SCR ]] || fail "not a short name: $short"

# Wine's own loader keeps the name it was given as the module's path, as the system's loader
# does; a program started through CreateProcess would be given the long name instead.
start_program "$short" /c
dialog=$(wait_for_window "Cofigure screensaver")
"$wine_run" "$window_texts" "Cofigure screensaver" | tr -d '\r' >"$work/texts.txt" ||
    fail "the dialog could not be read"
press_key_in "$dialog" Escape
wait_for_exit "$pid" 20
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code"

for shown in Dusk 77 0.250000; do
    grep -qxF "$shown" "$work/texts.txt" ||
        fail "started as ${short##*\\}, the dialog does not show $shown: $(tr '\n' '|' <"$work/texts.txt")"
done
echo "started as ${short##*\\}: the dialog shows Dusk, 77 and 0.250000 from Flock Screensaver.cfg"
