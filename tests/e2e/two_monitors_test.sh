#!/usr/bin/env bash
# /s covers every monitor: on a display of two monitors side by side, the second one to the left
# of the primary one, both turn black with creatures on them. The test makes that display
# itself, with a Wine of its own.
# Usage: two_monitors_test.sh FLOCK_SCR [SCREENSHOT_COPY]
. "$(dirname "$0")/lib.sh"
# shellcheck source=two_monitors.sh
. "$here/two_monitors.sh"
install_saver "$1"
keep=${2:-}
start_two_monitors

start_program "$saver" /s
wait_for_window Screensaver >/dev/null
sleep 1.5
screenshot "$work/screen.png"
[ -z "$keep" ] || cp "$work/screen.png" "$keep"

# The X screen's left half is the monitor left of the primary one, the right half the primary.
for half in left:0 right:1024; do
    convert "$work/screen.png" -crop "1024x768+${half#*:}+0" +repage "$work/half.png"
    black=$(count_colour "$work/half.png" 000000)
    grey=$(count_colour "$work/half.png" 7F7F7F)
    [ "$black" -gt $((1024 * 768 * 9 / 10)) ] || fail "${half%:*} monitor: only $black pixels black"
    [ "$grey" -gt 0 ] || fail "${half%:*} monitor: no creature"
    echo "${half%:*} monitor: $black black and $grey grey pixels"
done

xdotool key space
wait_for_exit "$pid"
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code after a key press"
echo "two monitors: both covered, exit code 0"
