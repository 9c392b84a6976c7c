#!/usr/bin/env bash
# Under openbox, with another Wine window focused, /s started as the system starts it, with
# nobody handing it the keyboard, ends on one key press within 2 s, and the key press does not
# reach the other window. (The full-screen test does the same with no window focused.)
# Usage: key_ends_run_test.sh FLOCK_SCR KEY_CATCHER
. "$(dirname "$0")/lib.sh"
install_saver "$1"

# The test display runs openbox; this says so, or the test would prove nothing.
xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 || fail "no window manager on the display"
"$wine_run" "$2" >"$work/catcher.txt" &
background_pids+=("$!")
catcher=$(wait_for_window "Key catcher")
xdotool windowactivate --sync "$catcher" 2>/dev/null || xdotool windowfocus --sync "$catcher"
sleep 0.5
[ "$(xdotool getwindowfocus)" = "$catcher" ] || fail "the other window did not get the focus"
xdotool key a
sleep 0.5
grep -q "^down 65" "$work/catcher.txt" || fail "the other window does not see its own keys"
: >"$work/catcher.txt"

start_program "$saver" /s
wait_for_window Screensaver >/dev/null
sleep 1.5
kill -0 "$pid" 2>/dev/null || fail "the saver ended before a key was pressed"
started=$(date +%s%N)
xdotool key space
wait_for_exit "$pid" 5
took=$((($(date +%s%N) - started) / 1000000))
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code after a key press"
[ "$took" -le 2000 ] || fail "the saver took $took ms to end after the key"
sleep 0.5
# The press ends the run; its release may come after the window has gone and then goes to the
# window with the focus, as on Windows, and types nothing.
if grep -q '^down' "$work/catcher.txt"; then
    fail "the keystroke reached the other window: $(tr '\n' ' ' <"$work/catcher.txt")"
fi
echo "a key ended /s under openbox in $took ms; the other window saw no key press"
