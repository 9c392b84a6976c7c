#!/usr/bin/env bash
# Films the X11 saver drawing the default flock on a private Xvfb screen of 1024 x 768 and makes
# docs/flock.gif of it: four seconds of the formed flock, 25 frames a second, every frame one that
# the saver drew. So that the loop has no jump, the first frames are crossfaded with the frames
# that followed the last one: the picture runs on from its end into its start. Takes about 15 s;
# each run films a new flock, since the saver starts from fresh random places.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
output=${1:-$root/docs/flock.gif}
size=1024x768
rate=25
frames=100       # the loop: four seconds
fade_frames=12   # how many of its first frames the frames after it fade into
settle_seconds=6 # the creatures start at random places; let them gather first

"$root/scripts/setup.sh" ffmpeg gifsicle
cmake -S "$root" -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build/native" --target flock_x11

work=$(mktemp -d)
pids=()

# The saver ends before its display does.
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# The saver as its install rules lay it out, the one program among XScreenSaver's hacks there.
cmake --install "$build/native" --prefix "$work/usr" >/dev/null
saver=$(echo "$work"/usr/libexec/xscreensaver/*)

# shellcheck source=scripts/display.sh
. "$root/scripts/display.sh"
start_display "$size" --bare
pids+=("$display_pid")
"$saver" --root &
pids+=("$!")
sleep "$settle_seconds"

# Every grab is kept as it was taken (no frame repeated or dropped to keep the rate).
ffmpeg -loglevel error -f x11grab -draw_mouse 0 -framerate "$rate" -video_size "$size" \
    -i "$DISPLAY" -frames:v $((frames + fade_frames)) -fps_mode passthrough \
    "$work/grab-%04d.png"
taken=$(find "$work" -name 'grab-*.png' | wc -l)
[ "$taken" -eq $((frames + fade_frames)) ] || { echo "animation: took $taken frames" >&2; exit 1; }
lit=$(convert "$work/grab-0001.png" -format '%[fx:int(maxima*255)]' info:)
[ "$lit" -gt 0 ] || { echo "animation: the saver drew nothing" >&2; exit 1; }

# Frame i of the fade shows frame i and the frame that came $frames after it, which the loop's
# end leads into; the later one's share falls from nearly all to nearly none.
mkdir "$work/gif"
for ((i = 1; i <= frames; i++)); do
    frame=$(printf '%s/grab-%04d.png' "$work" "$i")
    if [ "$i" -le "$fade_frames" ]; then
        after=$(printf '%s/grab-%04d.png' "$work" $((i + frames)))
        convert "$after" "$frame" -compose blend \
            -define compose:args=$((100 * i / (fade_frames + 1))) -composite "$work/blend.png"
        frame=$work/blend.png
    fi
    convert "$frame" "$(printf '%s/gif/%04d.gif' "$work" "$i")"
done
gifsicle -O3 --delay $((100 / rate)) --loopcount=forever "$work"/gif/*.gif >"$output"
echo "animation: $output, $frames frames of $size, $(du -k "$output" | cut -f1) KB"
