# shellcheck shell=bash
# Starts and stops a private Xvfb display, for the tests, the benchmarks and the run command.
# Sourced. The server picks a free display number itself and reports it, so that displays
# started at once never collide. The screen is 1024 x 768 unless a size such as 2048x768 is
# given; a small window manager runs on it unless --bare follows the size.
#
# The server runs with -noreset: without it, it resets whenever its last client leaves and
# refuses connections while it does, so that on a busy machine the next client, arriving at
# that moment, would find no display.
# shellcheck disable=SC2120 # both arguments are optional
start_display() {
    local size=${1:-1024x768} manager=${2:-} number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$number_file" \
        >/dev/null 2>&1 &
    display_pid=$!
    if ! wait_for_display_number "$number_file"; then
        rm -f "$number_file"
        echo "display: Xvfb did not start" >&2
        return 1
    fi
    DISPLAY=":$(head -n 1 "$number_file")"
    export DISPLAY
    rm -f "$number_file"
    if ! wait_for_display_to_accept; then
        echo "display: $DISPLAY accepted no connection within 30 seconds" >&2
        return 1
    fi
    if [ "$manager" != --bare ]; then
        openbox >/dev/null 2>&1 &
        window_manager_pid=$!
    fi
}

# Waits up to 30 seconds for the server to write its display number into file $1; fails at once
# if the server ends.
wait_for_display_number() {
    local deadline=$((SECONDS + 30))
    until [ -s "$1" ]; do
        if [ $SECONDS -ge $deadline ] || ! kill -0 "$display_pid" 2>/dev/null; then
            return 1
        fi
        sleep 0.05
    done
}

# Waits up to 30 seconds until $DISPLAY takes a client, as every client after this one will.
wait_for_display_to_accept() {
    local deadline=$((SECONDS + 30))
    until xdpyinfo >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

stop_display() {
    if [ -n "${window_manager_pid:-}" ]; then kill "$window_manager_pid" 2>/dev/null || true; fi
    if [ -n "${display_pid:-}" ]; then kill "$display_pid" 2>/dev/null || true; fi
    wineserver -k 2>/dev/null || true
}
