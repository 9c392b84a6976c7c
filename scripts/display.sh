# Starts and stops a private Xvfb display, for the tests, the benchmarks and the run command.
# Sourced. The server picks a free display number itself and reports it, so that displays
# started at once never collide. The screen is 1024 x 768 unless a size such as 2048x768 is
# given; a small window manager runs on it unless --bare follows the size.
start_display() {
    local size=${1:-1024x768} manager=${2:-} number_file tries=0
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    display_pid=$!
    until [ -s "$number_file" ]; do
        tries=$((tries + 1))
        if [ $tries -gt 200 ] || ! kill -0 "$display_pid" 2>/dev/null; then
            rm -f "$number_file"
            echo "display: Xvfb did not start" >&2
            return 1
        fi
        sleep 0.05
    done
    export DISPLAY=":$(head -n 1 "$number_file")"
    rm -f "$number_file"
    if [ "$manager" != --bare ]; then
        openbox >/dev/null 2>&1 &
        window_manager_pid=$!
    fi
}

stop_display() {
    if [ -n "${window_manager_pid:-}" ]; then kill "$window_manager_pid" 2>/dev/null || true; fi
    if [ -n "${display_pid:-}" ]; then kill "$display_pid" 2>/dev/null || true; fi
    wineserver -k 2>/dev/null || true
}
