# shellcheck shell=bash
# Shared steps of the X11 saver's tests. Each test runs on a private Xvfb display of its own,
# so that they may run side by side and beside the Windows tests' display.
set -euo pipefail
# shellcheck source=../support/test_steps.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/test_steps.sh"
# shellcheck source=../support/image_checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/image_checks.sh"
begin_test_work

# Starts a private display without a window manager and exports DISPLAY; it ends with the test.
start_private_display() {
    start_display "${1:-640x480}" --bare || fail "Xvfb did not start"
    background_pids+=("$display_pid")
}

# Starts a program in the background, its output to $work/$1.out and .err, and sets pid.
start_program() {
    local name=$1
    shift
    start_in_background "$work/$name.out" "$work/$name.err" "$@"
    pid=$!
}

# Makes a test window of the given geometry (a desktop's virtual root with a sixth argument
# vroot); sets window to its id. It lasts while its helper, $window_pid, runs.
make_test_window() {
    local helper=$1 width=$2 height=$3 left=$4 top=$5 kind=${6:-make}
    "$helper" "$kind" "$width" "$height" "$left" "$top" >"$work/window-id" &
    window_pid=$!
    background_pids+=("$window_pid")
    wait_for_file "$work/window-id" "the test window did not appear"
    # shellcheck disable=SC2034 # for the calling test
    window=$(head -n 1 "$work/window-id")
}

# Ends the test window's helper; the server then destroys the window with its connection.
destroy_test_window() {
    kill "$window_pid"
}

# The screen, or the part WIDTHxHEIGHT+LEFT+TOP of it, as a PNG.
screenshot() {
    if [ -n "${2:-}" ]; then
        import -window root -crop "$2" +repage "$1"
    else
        import -window root "$1"
    fi
}

# Fails unless the image holds black, grey 127 and white only, with some grey and white.
expect_flock_colours() {
    local image=$1 what=$2 total black grey white
    total=$(convert "$image" -format "%[fx:w*h]" info:)
    black=$(count_colour "$image" 000000)
    grey=$(count_colour "$image" 7F7F7F)
    white=$(count_colour "$image" FFFFFF)
    echo "$what: $total pixels, black $black, grey $grey, white $white"
    [ $((black + grey + white)) -eq "$total" ] ||
        fail "$what holds other colours: $(convert "$image" -format %c histogram:info:- | sort -rn | head -5)"
    [ "$grey" -gt 0 ] || fail "$what shows no grey disc"
    [ "$white" -gt 0 ] || fail "$what shows no white outline or tail"
}

# Fails unless the root window shows the flock's colours, as WHAT, and changes within 0.3 s, else
# saying NOT_MOVED: a flock drawn there that moves. Leaves the two screenshots in the work folder.
expect_moving_flock_on_root() {
    local what=$1 not_moved=$2
    screenshot "$work/first.png"
    sleep 0.3
    screenshot "$work/second.png"
    expect_flock_colours "$work/first.png" "$what"
    [ "$(differing_pixels "$work/first.png" "$work/second.png")" -gt 0 ] || fail "$not_moved"
}

# The screen with the rectangle WIDTH HEIGHT LEFT TOP painted over, to compare what lies
# outside it.
outside_of() {
    local image=$1 width=$2 height=$3 left=$4 top=$5 out=$6
    convert "$image" -fill red -draw "rectangle $left,$top $((left + width - 1)),$((top + height - 1))" "$out"
}

# XScreenSaver's programs run no hack as root, so under root they run as a user of their own,
# made once and shared by every test run on the machine. A test holds the user's lock from the
# moment it takes the user until it ends, so that a second run of the test command beside this
# one never gives the user a second daemon or changes its files meanwhile. Another run may make
# the user at the same moment, so a failed useradd counts when the user exists after it.
test_user=flock-saver-test
test_user_lock=/run/lock/$test_user.lock
take_test_user() {
    exec {test_user_lock_fd}>>"$test_user_lock" || fail "cannot open $test_user_lock"
    flock -w 600 "$test_user_lock_fd" ||
        fail "the test user stayed in use by another run for ten minutes"
    id "$test_user" >/dev/null 2>&1 && return 0
    useradd --no-create-home --shell /usr/sbin/nologin "$test_user" 2>/dev/null ||
        id "$test_user" >/dev/null 2>&1 || fail "the test user could not be made"
}

# Sets as_user to the words that run a command as the test user, and gives it the folders named:
# as root the test user made for it, since XScreenSaver launches no hack as root; else the
# caller.
use_test_user() {
    as_user=()
    if [ "$(id -u)" -eq 0 ]; then
        take_test_user
        chown -R "$test_user" "$@"
        # shellcheck disable=SC2034 # for the calling test
        as_user=(runuser -u "$test_user" --)
    fi
}

# Waits up to $2 seconds for a grey disc in the part WIDTHxHEIGHT+LEFT+TOP of the screen; the
# flock flies in groups, so a part may stay empty for a while. Fails with $3.
wait_for_creature_in() {
    local part=$1 seconds=$2 tries=0
    until screenshot "$work/part.png" "$part" && [ "$(count_colour "$work/part.png" 7F7F7F)" -gt 0 ]; do
        tries=$((tries + 1))
        [ $tries -le $((seconds * 4)) ] || fail "$3"
        sleep 0.25
    done
}

# Starts the XScreenSaver daemon through `runner`, a function that runs a command as the test's
# user; waits up to 30 seconds until the daemon answers, and tells it to exit when the test
# ends.
start_daemon() {
    local tries=0 status
    daemon_runner=$1
    start_program daemon "$daemon_runner" xscreensaver --no-splash
    daemon_pid=$pid
    trap stop_daemon EXIT
    until "$daemon_runner" xscreensaver-command -time >/dev/null 2>&1; do
        tries=$((tries + 1))
        if ! kill -0 "$daemon_pid" 2>/dev/null; then
            status=0
            wait "$daemon_pid" || status=$?
            fail "the daemon ended with status $status: $(cat "$work/daemon.err")"
        fi
        [ $tries -le 300 ] || fail "the daemon did not answer: $(cat "$work/daemon.err")"
        sleep 0.1
    done
}

stop_daemon() {
    "$daemon_runner" xscreensaver-command -exit >/dev/null 2>&1 || true
    cleanup
}
