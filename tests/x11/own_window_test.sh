#!/usr/bin/env bash
# The saver in a top-level window of its own, titled "Flock": q, Escape and the window
# manager's close end it with exit code 0; a resized window shows the whole world at a new scale.
# Usage: own_window_test.sh SAVER TEST_WINDOW
. "$(dirname "$0")/lib.sh"
saver=$1 helper=$2

start_private_display 1280x1024

# Starts the saver and sets flock_window to its window's id; TITLE, if set, is the title the
# window has instead of Flock.
start_own_window() {
    start_program own "$saver" "$@"
    own_pid=$pid
    local tries=0
    flock_window=
    until [ -n "$flock_window" ]; do
        tries=$((tries + 1))
        [ $tries -le 100 ] || fail "no window titled ${TITLE:-Flock} appeared"
        sleep 0.05
        flock_window=$(xdotool search --onlyvisible --name "^${TITLE:-Flock}\$" 2>/dev/null |
            head -n 1 || true)
    done
}

# Ends the own window's run with q.
end_own_window() {
    xdotool windowfocus --sync "$flock_window" key q
    wait_for_exit "$own_pid" 5
}

# The place counts from the screen's right edge when negative, and Xt's options name the window.
TITLE="Mein Schwarm" start_own_window --geometry 300x200-10+20 --title "Mein Schwarm" --name swarm \
    --iconic
place=$(xwininfo -id "$flock_window" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } END { print x "," y }')
[ "$place" = "970,20" ] || fail "300x200-10+20 on 1280 columns put the window at $place, not 970,20"
properties=$(xprop -id "$flock_window" WM_CLASS WM_HINTS)
{ grep -qF 'WM_CLASS(STRING) = "swarm", "Flock"' <<<"$properties" &&
    grep -qF 'Iconic State' <<<"$properties"; } || fail "-name and -iconic gave: $properties"
end_own_window
echo "-geometry 300x200-10+20 at $place, -title, -name and -iconic: passed"

# A window that changes one side only: the world takes the new shape. Each new part lies beyond
# the first pixmap of 800 by 600, so a creature there shows the pixmap and the world resized.
for change in "1200 600 400x600+800+0" "800 1000 800x400+0+600"; do
    read -r new_width new_height new_part <<<"$change"
    start_own_window --total-number 300
    sleep 0.5
    xdotool windowsize --sync "$flock_window" "$new_width" "$new_height"
    wait_for_creature_in "$new_part" 10 "no creature in the new part $new_part of ${new_width}x$new_height"
    end_own_window
    echo "a resize to ${new_width}x$new_height: the flock in $new_part"
done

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

# Another key does not end it; a resize gives the world the window's new shape, and the flock
# spreads into all of it.
start_own_window --total-number 300
sleep 1
xdotool windowfocus --sync "$flock_window" key space
xdotool windowsize --sync "$flock_window" 1000 300
sleep 1
kill -0 "$own_pid" 2>/dev/null || fail "a space or a resize ended the saver"
screenshot "$work/resized.png" 1000x300+0+0
expect_flock_colours "$work/resized.png" "the resized window"
# The first shape, 1 by 0.75, would fit the new window in its left 400 columns, and the first
# pixmap in its left 800: the right 200 columns hold creatures only when the world took the
# new shape.
wait_for_creature_in 200x300+800+0 10 "no creature beyond the first shape"
kill -TERM "$own_pid"
wait_for_exit "$own_pid" 5
[ "$exit_code" -eq 143 ] || fail "SIGTERM gave exit code $exit_code, not death by the signal"
echo "own window: passed"
