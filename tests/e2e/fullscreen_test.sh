#!/usr/bin/env bash
# /s, started as the system and scripts/run.sh start it, runs full screen and animates the flock,
# and a key press ends it with exit code 0, with nobody handing it the keyboard.
# Usage: fullscreen_test.sh FLOCK_SCR
. "$(dirname "$0")/lib.sh"
install_saver "$1"

start_program "$saver" /s
wait_for_window Screensaver >/dev/null
sleep 1.5
screenshot "$work/first.png"
sleep 0.5
screenshot "$work/second.png"

grey=$(count_colour "$work/first.png" 7F7F7F)
[ "$grey" -gt 0 ] || fail "no grey creature on the screen"
black=$(count_colour "$work/first.png" 000000)
[ "$black" -gt $((1024 * 768 * 9 / 10)) ] || fail "only $black pixels black: not covered by the saver"
changed=$(differing_pixels "$work/first.png" "$work/second.png")
[ "$changed" -gt 0 ] || fail "the flock did not move in half a second"
kill -0 "$pid" 2>/dev/null || fail "the saver ended before a key was pressed"

xdotool key space
wait_for_exit "$pid"
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code after a key press"
echo "full screen: $black black and $grey grey pixels, $changed pixels changed, exit code $exit_code"
