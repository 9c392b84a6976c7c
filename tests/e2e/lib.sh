# Shared steps of the end-to-end tests: they run the real screensaver under Wine on the display
# that the test command started, act on it with xdotool and look at it with ImageMagick.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
wine_run=$root/scripts/wine-run
# shellcheck source=../../scripts/wine.sh
. "$root/scripts/wine.sh"

if [ -z "${DISPLAY:-}" ]; then
    echo "e2e: no display; run through scripts/test.sh, or start one with scripts/display.sh" >&2
    exit 1
fi

work=$(mktemp -d)
background_pids=()
cleanup() {
    for pid in "${background_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../support/process_checks.sh
. "$root/tests/support/process_checks.sh"

# A fresh copy of the screensaver in a folder of its own, so its .cfg lies there too; the
# folder is named $2 when given.
install_saver() {
    local folder=$work${2:+/$2}
    mkdir -p "$folder"
    cp "$1" "$folder/flock.scr"
    rm -f "$folder/flock.cfg"
    saver=$folder/flock.scr
    config=$folder/flock.cfg
}

# The name by which Windows programs under Wine reach a file of this machine.
windows_path() {
    local path=${1//\//\\}
    echo "Z:$path"
}

# Starts a Windows program under Wine in the background, its output to $work/output.txt, and
# sets pid to its process; it is ended with the test. Not to be called in a subshell, which
# could not wait for it. With launcher set, that command starts it instead of scripts/wine-run.
start_program() {
    "${launcher:-$wine_run}" "$@" >"$work/output.txt" &
    pid=$!
    background_pids+=("$pid")
}

# Waits until a window whose whole title is $1 is mapped; prints its X window id.
wait_for_window() {
    local title=$1 tries=0 id
    while true; do
        id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        tries=$((tries + 1))
        [ $tries -le 150 ] || fail "no window \"$title\" appeared"
        sleep 0.1
    done
}

# Gives the keyboard to window $1 and presses key $2 there: the window manager does not hand
# the keyboard to a new window on its own.
press_key_in() {
    xdotool windowfocus --sync "$1" key "$2"
}

screenshot() {
    import -window "${2:-root}" "$1"
}

# shellcheck source=../support/image_checks.sh
. "$root/tests/support/image_checks.sh"

# How many pixels of an image are plainly red.
red_pixels() {
    convert "$1" -fx 'r > 0.6 && g < 0.35 && b < 0.35 ? 1 : 0' -format '%[fx:int(mean*w*h+0.5)]' info:
}

# Writes FILE as a configuration file of one set, NAME, current, with the default parameters but
# its VISIBILITY range and TOTAL number.
write_one_set() {
    python3 - "$@" <<'PYTHON'
import struct
import sys

path, name, visibility, total = sys.argv[1:]
field = name.encode().ljust(20, b"\0")
# name, visibilityRange, panicNumber, consideredNumber, crowdNumber, rotationSpeed,
# normalSpeed, crowdSpeed, panicSpeed, acceleration, deceleration, totalNumber
record = struct.pack("<20sfiiiffffffi", field, float(visibility), 3, 5, 6, 0.002, 0.02, 0.03,
                     0.025, 0.0001, 0.0001, int(total))
with open(path, "wb") as stored:
    stored.write(field + record)
PYTHON
}
