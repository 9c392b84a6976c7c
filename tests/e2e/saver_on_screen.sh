#!/usr/bin/env bash
# Starts the saver host under Wine in the X display, takes a screenshot of the saver, counts its
# colours, ends the run with a key and checks that the host exits with the run's code 0.
# Usage: saver_on_screen.sh WINE_RUN HOST_EXE preview|fullscreen [SCREENSHOT_COPY]
set -euo pipefail
wine_run=$1 host=$2 mode=$3 keep=${4:-}
work=$(mktemp -d)
host_pid=
trap 'kill "$host_pid" 2>/dev/null || true; rm -rf "$work"' EXIT

if [ -z "${DISPLAY:-}" ]; then
    # shellcheck source=../../scripts/display.sh
    . "$(dirname "$0")/../../scripts/display.sh"
    start_display || exit 1
    trap 'kill "$host_pid" 2>/dev/null || true; stop_display; rm -rf "$work"' EXIT
fi

fail() {
    echo "FAIL ($mode): $*" >&2
    exit 1
}

"$wine_run" "$host" "$mode" >"$work/out" 2>"$work/err" &
host_pid=$!
for _ in $(seq 100); do
    grep -q "^$mode" "$work/out" 2>/dev/null && break
    kill -0 "$host_pid" 2>/dev/null || fail "the host ended early: $(cat "$work/err")"
    sleep 0.1
done
read -r _ left top width height < <(tr -d "\r" <"$work/out") || true
if [ "$mode" = fullscreen ]; then
    read -r width height < <(xdotool getdisplaygeometry)
    left=0 top=0
fi
[ -n "${height:-}" ] || fail "the host did not say where the saver is"

sleep 3  # let the flock fly for a while
kill -0 "$host_pid" 2>/dev/null || fail "the run ended before the screenshot"
import -window root -crop "${width}x${height}+${left}+${top}" +repage "$work/shot.png" ||
    fail "no screenshot"
[ -z "$keep" ] || cp "$work/shot.png" "$keep"

# Pixel counts per colour: black background, grey discs, white outlines and tails.
convert "$work/shot.png" -format %c histogram:info:- >"$work/colours"
count() { awk -v hex="$1" 'index($0, hex) { sub(":", "", $1); total += $1 } END { print total + 0 }' "$work/colours"; }
black=$(count "#000000") grey=$(count "#7F7F7F") white=$(count "#FFFFFF")
total=$((width * height))
other=$((total - black - grey - white))
echo "$mode ${width}x${height}: black $black, grey $grey, white $white, other $other"
[ "$other" -eq 0 ] || fail "colours other than black, grey and white: $(sort -rn "$work/colours" | head -5)"
[ "$grey" -gt 0 ] || fail "no grey disc"
[ "$white" -gt 0 ] || fail "no white outline or tail"
[ $((black * 10)) -gt $((total * 9)) ] || fail "the background is not black"

# The full screen takes the key itself; in the preview the host takes it and closes. The
# window manager does not hand the keyboard to a new window on its own, so it is focused first.
if [ "$mode" = fullscreen ]; then focus_name='^Screensaver$'; else focus_name='^Saver host$'; fi
target=$(xdotool search --name "$focus_name" | head -n 1 || true)
[ -n "$target" ] || fail "no window named $focus_name on the display"
xdotool windowfocus --sync "$target" key space
for _ in $(seq 100); do
    kill -0 "$host_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$host_pid" 2>/dev/null && fail "the run did not end on a key"
status=0
wait "$host_pid" || status=$?
[ "$status" -eq 0 ] || fail "the host exited with $status"
echo "$mode: ended by a key, exit code 0"
