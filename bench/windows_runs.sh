# shellcheck shell=bash disable=SC2154 # the variables that run_ending_bench.sh sets
# The Windows saver's runs for the start-and-end benchmark, under Wine on a private Xvfb display
# with a window manager, as the end-to-end tests run it: how long /s takes to show its window
# and its first frame and to end after a key, and how long /p takes to end after its host's
# window is destroyed. Sourced by run_ending_bench.sh, which sets root, build, runs and
# first_frame_limit. Where this machine's Wine runs only the 64-bit build (scripts/wine.sh), the
# runs are of that build, whose flock grows into all of the machine's memory unless a limit holds
# it, so that the flock of 10^8 runs under an address-space limit as a 32-bit program's would.

# Wine's own start takes about 1.8 GB of it, which leaves the flock about as much as a 32-bit
# program's 2 GiB would.
windows_bound_kb=3000000

# Starts the Windows program $1 with its arguments under Wine and the address-space limit
# $windows_limit_kb, if any, its output to the work folder's output.txt; sets pid.
start_windows_program() {
    start_in_background "$work/output.txt" "" \
        bash -c "${windows_limit_kb:+ulimit -v $windows_limit_kb && }exec \"\$0\" \"\$@\"" \
        "$wine_run" "$@"
    pid=$!
}

# One /s run, ended by a key one second after its first frame, or at the first frame's time
# limit. Appends to window_times, frame_times, key_times and key_stages (gone where the saver
# ended by itself before the key).
run_full_screen_once() {
    local started window shown pressed stage=starting
    started=$(milliseconds_now)
    start_windows_program "$saver" /s
    window=$(wait_for_window Screensaver)
    window_times+=($(($(milliseconds_now) - started)))
    shown=$(wait_for_creature_until root $((started + first_frame_limit * 1000)))
    if [ -n "$shown" ]; then
        frame_times+=($((shown - started)))
        stage=flying
        sleep 1
    else
        frame_times+=(never)
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" || echo "windows: /s ended by itself with exit code $?" >&2
        key_stages+=(gone)
        return 0
    fi
    xdotool windowfocus --sync "$window"
    pressed=$(milliseconds_now)
    xdotool key space
    wait "$pid" || true
    key_times+=($(($(milliseconds_now) - pressed)))
    key_stages+=("$stage")
}

# One /p run in a host that destroys its window $1 milliseconds after starting the saver; the
# host tells how long the saver took to end. Appends to host_times and preview_stages (gone where
# the saver's window was no longer there when the host was destroyed).
run_preview_once() {
    local ended
    start_windows_program "$settings_host" preview "$(windows_path "$saver")" "$1"
    wait "$pid" || true
    if grep -q "^no saver window" "$work/output.txt"; then
        preview_stages+=(gone)
        return 0
    fi
    ended=$(tr -d '\r' <"$work/output.txt" |
        sed -n 's/^ended \([0-9]*\) ms after its host window$/\1/p')
    host_times+=("${ended:-never}")
    preview_stages+=("host destroyed after $(readable_time "$1")")
}

# The rows of TOTAL creatures, described as BOUND in the table.
bench_windows_flock() {
    local total=$1 bound=$2 round flock preview_after
    window_times=() frame_times=() key_times=() key_stages=() host_times=() preview_stages=()
    write_one_set "$config" Bench 0.07 "$total"
    for ((round = 0; round < runs; round++)); do
        run_full_screen_once
    done
    # The host is destroyed when /s showed its median first frame, a second later, or at the
    # limit.
    preview_after=$(printf '%s\n' "${frame_times[@]}" | sed "s/^never$/$((first_frame_limit * 1000))/" |
        sort -n | sed -n "$((${#frame_times[@]} / 2 + 1))p")
    preview_after=$((preview_after + 1000))
    for ((round = 0; round < runs; round++)); do
        run_preview_once "$preview_after"
    done
    [ "$total" -eq 1000000 ] && flock=$total || flock="$total asked, cut quietly"
    print_row "Windows, $bound" "$flock" "/s: start to window" "" "${window_times[@]}"
    print_row "Windows, $bound" "$flock" "/s: start to first frame" "" "${frame_times[@]}"
    print_row "Windows, $bound" "$flock" "/s: key to end" "$(stage_counts "${key_stages[@]}")" \
        "${key_times[@]}"
    print_row "Windows, $bound" "$flock" "/p: host destroyed to end" \
        "$(stage_counts "${preview_stages[@]}")" "${host_times[@]}"
}

bench_windows() {
    start_display 1024x768 || exit 1
    # shellcheck source=tests/e2e/lib.sh
    . "$root/tests/e2e/lib.sh"
    trap 'cleanup; stop_display' EXIT
    saver=$build/windows/windows/flock.scr
    settings_host=$build/windows/tests/settings_host.exe
    install_saver "$saver"
    # Wine's server stays for all the runs, outside their limit, as a session's would.
    wineserver -p
    # Wine's own first start takes longer than any saver's.
    write_one_set "$config" Bench 0.07 50
    start_windows_program "$saver" /s
    press_key_in "$(wait_for_window Screensaver)" space
    wait "$pid" || true
    local build_name="$windows_arch build"
    windows_limit_kb=
    bench_windows_flock 1000000 "$build_name"
    windows_limit_kb=$windows_bound_kb
    bench_windows_flock 100000000 "$build_name, ulimit -v $windows_bound_kb"
    stop_display
}
