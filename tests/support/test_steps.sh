# shellcheck shell=bash
# The steps that the end-to-end tests of both savers share: failing with a message, a work
# folder and the programs started in the background, both gone when the test ends, and the
# bounded waits for a file, a window, a process and a display. Sourcing changes nothing; a test
# that wants the work folder calls begin_test_work.

# shellcheck source=../../scripts/display.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/display.sh"

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Makes the folder $work, readable by every user, and ends the programs started through
# start_in_background and removes the folder when the test exits.
begin_test_work() {
    work=$(mktemp -d)
    chmod 755 "$work"
    background_pids=()
    trap cleanup EXIT
}

cleanup() {
    local pid
    for pid in "${background_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${background_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}

# Starts a command in the background, its output to file $1 and its errors to file $2, or to
# the test's own when $2 is empty; it is ended with the test. Its process id is then in $!. Not
# to be called in a subshell, which could not wait for it.
start_in_background() {
    local output=$1 errors=$2
    shift 2
    if [ -n "$errors" ]; then
        "$@" >"$output" 2>"$errors" &
    else
        "$@" >"$output" &
    fi
    background_pids+=("$!")
}

# Waits for a background process of this shell to end, at most $2 seconds, and sets
# exit_code to its exit code. Not to be called in a subshell, which could not wait for it.
# shellcheck disable=SC2034 # exit_code is for the calling test
wait_for_exit() {
    local pid=$1 seconds=${2:-10} tries=0
    while kill -0 "$pid" 2>/dev/null; do
        tries=$((tries + 1))
        [ $tries -le $((seconds * 20)) ] || fail "process $pid did not end within ${seconds}s"
        sleep 0.05
    done
    exit_code=0
    wait "$pid" || exit_code=$?
}

# Waits up to 30 seconds for file $1 to hold something; else fails with $2 and what file $3,
# if given, holds by then.
wait_for_file() {
    local tries=0
    until [ -s "$1" ]; do
        tries=$((tries + 1))
        [ $tries -le 600 ] || fail "$2${3:+: $(cat "$3")}"
        sleep 0.05
    done
}

# Waits up to 15 seconds until a window whose whole title is $1 is mapped; prints its X window
# id.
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

# Fails unless $DISPLAY takes a client within 30 seconds.
wait_for_display() {
    [ -n "${DISPLAY:-}" ] || fail "no display is set"
    wait_for_display_to_accept || fail "the display $DISPLAY accepted no connection"
}

# Presses key $2 $1 times over, with the pause between keys that a dialog needs to follow.
press_key_times() {
    local keys=() index
    for ((index = 0; index < $1; index++)); do
        keys+=("$2")
    done
    xdotool key --delay 60 "${keys[@]}"
}
