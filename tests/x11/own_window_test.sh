#!/usr/bin/env bash
# The saver in a top-level window of its own, titled "Flock": q, Escape and the window
# manager's close end it with exit code 0; a resized window shows the whole world at a new scale.
# Usage: own_window_test.sh SAVER TEST_WINDOW
. "$(dirname "$0")/lib.sh"
saver=$1 helper=$2

start_private_display 1280x1024

# Starts the saver and sets flock_window to its window's id.
start_own_window() {
    start_program own "$saver" "$@"
    own_pid=$pid
    local tries=0
    flock_window=
    until [ -n "$flock_window" ]; do
        tries=$((tries + 1))
        [ $tries -le 100 ] || fail "no window titled Flock appeared"
        sleep 0.05
        flock_window=$(xdotool search --onlyvisible --name '^Flock$' 2>/dev/null | head -n 1 || true)
    done
}

for ending in q Escape close; do
    start_own_window
    sleep 1
    if [ "$ending" = close ]; then
        "$helper" delete "$flock_window"
    else
        xdotool windowfocus --sync "$flock_window" key "$ending"
    fi
    wait_for_exit "$own_pid" 5
    [ "$exit_code" -eq 0 ] || fail "$ending ended the saver with exit code $exit_code"
    echo "$ending ends the own window: passed"
done

# Another key does not end it; a resize keeps the flock drawn in the new size.
start_own_window --total-number 300
sleep 1
xdotool windowfocus --sync "$flock_window" key space
xdotool windowsize --sync "$flock_window" 900 1000
sleep 1
kill -0 "$own_pid" 2>/dev/null || fail "a space or a resize ended the saver"
screenshot "$work/resized.png" 900x1000+0+0
expect_flock_colours "$work/resized.png" "the resized window"
# The world keeps the shape it was made with, 1 by 0.75, and the 900 pixels of the width now
# measure 1: the flock spreads over the top 675 rows, to the right edge, and below is black.
convert "$work/resized.png" -crop 225x675+675+0 +repage "$work/right.png"
[ "$(count_colour "$work/right.png" 7F7F7F)" -gt 0 ] || fail "no creature in the right quarter"
convert "$work/resized.png" -crop 900x315+0+685 +repage "$work/below.png"
[ "$(count_colour "$work/below.png" 000000)" -eq 283500 ] || fail "something drawn below the world"
kill -TERM "$own_pid"
wait_for_exit "$own_pid" 5
[ "$exit_code" -eq 0 ] || fail "SIGTERM gave exit code $exit_code"
echo "own window: passed"
