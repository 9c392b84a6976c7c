#!/usr/bin/env bash
# The saver drawing into a window it was given: by its id (window-id), as XScreenSaver gives
# it, through XSCREENSAVER_WINDOW with --root (root), or with --root alone under a desktop that
# covers the root with a virtual root of its own (vroot). Screenshots show the flock inside the
# window, moving, and nothing drawn outside it; SIGTERM, and the window's destruction, end the
# run cleanly. With --root alone and no desktop's virtual root (bare-root), it draws on the root
# window itself.
# Usage: drawing_test.sh SAVER TEST_WINDOW window-id|root|vroot|bare-root
. "$(dirname "$0")/lib.sh"
saver=$1 helper=$2 mode=$3

start_private_display 1024x768
if [ "$mode" = bare-root ]; then
    env -u XSCREENSAVER_WINDOW "$saver" --root --total-number 200 >"$work/saver.out" \
        2>"$work/saver.err" &
    saver_pid=$!
    background_pids+=("$saver_pid")
    sleep 1.5
    kill -0 "$saver_pid" 2>/dev/null || fail "the saver ended early: $(cat "$work/saver.err")"
    expect_moving_flock_on_root "the root window" "the creatures on the root window did not move"
    kill -TERM "$saver_pid"
    wait_for_exit "$saver_pid" 5
    [ "$exit_code" -eq 143 ] || fail "SIGTERM ended the saver with exit code $exit_code"
    echo "drawing on the root window (bare-root): passed"
    exit 0
fi
make_test_window "$helper" 640 480 200 150 "$([ "$mode" = vroot ] && echo vroot || echo make)"
sleep 0.2
screenshot "$work/before.png"

if [ "$mode" = root ]; then
    XSCREENSAVER_WINDOW=$window start_program saver "$saver" --root --total-number 200 --fps
elif [ "$mode" = vroot ]; then
    env -u XSCREENSAVER_WINDOW "$saver" --root --total-number 200 >"$work/saver.out" \
        2>"$work/saver.err" &
    pid=$!
    background_pids+=("$pid")
else
    start_program saver "$saver" --window-id "$window" --total-number 200
fi
saver_pid=$pid
sleep 2
kill -0 "$saver_pid" 2>/dev/null || fail "the saver ended early: $(cat "$work/saver.err")"
screenshot "$work/first.png" 640x480+200+150
sleep 0.5
screenshot "$work/whole.png"
screenshot "$work/second.png" 640x480+200+150

expect_flock_colours "$work/first.png" "the window"
moved=$(differing_pixels "$work/first.png" "$work/second.png")
echo "pixels changed between the two shots: $moved"
[ "$moved" -gt 0 ] || fail "the creatures did not move between the two shots"
outside_of "$work/before.png" 640 480 200 150 "$work/before-outside.png"
outside_of "$work/whole.png" 640 480 200 150 "$work/whole-outside.png"
changed=$(differing_pixels "$work/before-outside.png" "$work/whole-outside.png")
[ "$changed" -eq 0 ] || fail "$changed pixels changed outside the window"

# Its owner resizes the window: the world takes the new shape. The first one, 1 by 0.75, would
# fit 900 by 300 in the left 400 columns, and the first pixmap covers the left 640.
xdotool windowsize --sync "$window" 900 300
wait_for_creature_in 250x300+850+150 10 "no creature beyond the first shape of the resized window"

# SIGTERM ends it as it ends stock hacks: killed by the signal, after its clean-up.
kill -TERM "$saver_pid"
wait_for_exit "$saver_pid" 5
[ "$exit_code" -eq 143 ] || fail "SIGTERM ended the saver with exit code $exit_code"
[ ! -s "$work/saver.err" ] || fail "the saver wrote: $(cat "$work/saver.err")"

# A window that goes away ends the run as its owner meant it: exit code 0, no message.
start_program again "$saver" --window-id "$window" --delay 0
again_pid=$pid
sleep 1
destroy_test_window
wait_for_exit "$again_pid" 5
[ "$exit_code" -eq 0 ] || fail "the window's end gave exit code $exit_code: $(cat "$work/again.err")"
[ ! -s "$work/again.err" ] || fail "the saver wrote: $(cat "$work/again.err")"
echo "drawing into the window ($mode): passed"
