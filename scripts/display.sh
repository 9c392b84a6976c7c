# Starts and stops a private Xvfb display with a small window manager, for the Windows tests
# and the end-to-end runs. Sourced by the run and test commands. The screen is 1024 x 768
# unless a size such as 2048x768 is given.
start_display() {
    local size=${1:-1024x768} number=90
    while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
        number=$((number + 1))
    done
    Xvfb ":$number" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    display_pid=$!
    export DISPLAY=":$number"
    local tries=0
    until xdpyinfo >/dev/null 2>&1 || xdotool getdisplaygeometry >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ $tries -gt 50 ]; then
            echo "display: Xvfb did not start" >&2
            return 1
        fi
        sleep 0.1
    done
    openbox >/dev/null 2>&1 &
    window_manager_pid=$!
}

stop_display() {
    [ -n "${window_manager_pid:-}" ] && kill "$window_manager_pid" 2>/dev/null
    [ -n "${display_pid:-}" ] && kill "$display_pid" 2>/dev/null
    wineserver -k 2>/dev/null
    return 0
}
