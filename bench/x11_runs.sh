# shellcheck shell=bash disable=SC2154 # the variables that run_ending_bench.sh sets
# The X11 saver's runs for the start-and-end benchmark, in a window of its own on a private
# Xvfb display: how long its window and its first frame take, and how long it takes to end after
# SIGTERM, SIGINT or its window's close. Sourced by run_ending_bench.sh, which sets root, build,
# runs and first_frame_limit.

x11_saver=$build/native/x11/flocksaver
x11_test_window=$build/native/tests/x11_test_window

# Sends ending $1 to the saver $2 with window $3: term, int or close.
send_x11_ending() {
    case $1 in
        term) kill -TERM "$2" ;;
        int) kill -INT "$2" ;;
        close) "$x11_test_window" delete "$3" ;;
    esac
}

# One run of TOTAL creatures under the address-space limit LIMIT_KB (none when empty), ended by
# ENDING one second after its first frame, or at the first frame's time limit. Appends to the
# arrays window_times, frame_times, and ending_times_<ENDING> and stages_<ENDING> (flying when
# ended after a first frame, else starting); sets cut to the size the saver said it cut its flock
# to, if it said so.
run_x11_once() {
    local total=$1 limit_kb=$2 ending=$3 started window="" shown sent code=0 err
    err=$(mktemp)
    started=$(milliseconds_now)
    bash -c "${limit_kb:+ulimit -v $limit_kb && }exec \"\$0\" --total-number $total" \
        "$x11_saver" 2>"$err" &
    local pid=$!
    until [ -n "$window" ]; do
        kill -0 "$pid" 2>/dev/null || { echo "x11: no window: $(cat "$err")" >&2; return 1; }
        window=$(xdotool search --onlyvisible --name '^Flock$' 2>/dev/null | head -n 1 || true)
        sleep 0.01
    done
    window_times+=($(($(milliseconds_now) - started)))
    shown=$(wait_for_creature_until "$window" $((started + first_frame_limit * 1000)))
    local stage=starting
    if [ -n "$shown" ]; then
        frame_times+=($((shown - started)))
        stage=flying
        sleep 1
    else
        frame_times+=(never)
    fi
    sent=$(milliseconds_now)
    send_x11_ending "$ending" "$pid" "$window"
    wait "$pid" || code=$?
    eval "ending_times_$ending+=($(($(milliseconds_now) - sent))) stages_$ending+=($stage)"
    local told
    told=$(sed -n 's/.*the flock is cut to \([0-9]*\)$/\1/p' "$err")
    cut=${told:-$cut}
    case $ending:$code in
        term:143 | int:130 | close:0) ;;
        *) echo "x11 $ending ended the saver with exit code $code: $(cat "$err")" >&2 ;;
    esac
    rm -f "$err"
}

# The rows of TOTAL creatures under LIMIT_KB (empty for the saver's own budget), described as
# BOUND in the table: every ending $runs times over, in turn.
bench_x11_flock() {
    local total=$1 limit_kb=$2 bound=$3 round ending flock
    window_times=() frame_times=() cut=
    ending_times_term=() ending_times_int=() ending_times_close=()
    stages_term=() stages_int=() stages_close=()
    for ((round = 0; round < runs; round++)); do
        for ending in term int close; do
            run_x11_once "$total" "$limit_kb" "$ending"
        done
    done
    flock=$total
    if [ -n "$cut" ]; then
        flock="$total asked, cut to $cut"
    elif [ "$total" -gt 1000000 ]; then
        flock="$total asked, not cut within a run"
    fi
    print_row "X11, $bound" "$flock" "start to window" "" "${window_times[@]}"
    print_row "X11, $bound" "$flock" "start to first frame" "" "${frame_times[@]}"
    print_row "X11, $bound" "$flock" "SIGTERM to end" "$(stage_counts "${stages_term[@]}")" \
        "${ending_times_term[@]}"
    print_row "X11, $bound" "$flock" "SIGINT to end" "$(stage_counts "${stages_int[@]}")" \
        "${ending_times_int[@]}"
    print_row "X11, $bound" "$flock" "close to end" "$(stage_counts "${stages_close[@]}")" \
        "${ending_times_close[@]}"
}

bench_x11() {
    start_display 1024x768 --bare || exit 1
    bench_x11_flock 1000000 "" "own budget"
    bench_x11_flock 100000000 3000000 "ulimit -v 3000000"
    bench_x11_flock 100000000 "" "own budget"
    stop_display
}
