#!/usr/bin/env bash
# A Total number larger than memory can hold, 10^8 and 2^31 - 1: /s shows its window at once,
# makes the flock after it, keeps what it can step and draw, and a key ends the run within two
# seconds while the flock is being made and while it flies; /p ends within two seconds of its
# host's window being destroyed. A flock that takes all the memory it may is cut, and the run
# goes on until a key ends it.
# Usage: huge_flock_test.sh FLOCK_SCR SETTINGS_HOST
. "$(dirname "$0")/lib.sh"
# What the Totals above show is the 32-bit saver meeting the end of its 2 GiB of address space.
# A 64-bit build (scripts/wine.sh) would grow the flock into the machine's whole memory, so
# there a flock of two million, whose frames still take a good part of a second each, stands in.
if [ "$WINEARCH" = win64 ]; then
    totals=(2000000)
else
    totals=(100000000 2147483647)
fi
install_saver "$1"

write_huge_set() {
    write_one_set "$config" Huge 0.07 "$1"
}

# Starts /s, under an address-space limit of $1 kB if given, and waits for its window; sets
# window and appeared, in milliseconds from the start.
start_full_screen() {
    local started
    started=$(date +%s%N)
    start_in_background "$work/output.txt" "" \
        bash -c "${1:+ulimit -v $1 && }exec \"\$0\" \"\$@\"" "$wine_run" "$saver" /s
    pid=$!
    window=$(wait_for_window Screensaver)
    appeared=$((($(date +%s%N) - started) / 1000000))
    # Wine takes a second or more to start a program on a busy machine; a flock of 10^8 made
    # before the window, as the window's creation once made it, kept it away for nine.
    [ "$appeared" -le 6000 ] || fail "$total: the window took $appeared ms to appear"
}

# Waits up to a minute until the run's address space has come within 64 MB of its limit, $1 kB,
# where the next allocation of the flock fails; fails if the run ends first.
wait_for_memory_to_run_out() {
    local deadline=$((SECONDS + 60)) peak
    while true; do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait_for_exit "$pid" 1
            fail "$total: the run ended by itself, exit code $exit_code, before memory ran out"
        fi
        peak=$(sed -n 's/^VmPeak:[[:space:]]*\([0-9]*\) kB$/\1/p' "/proc/$pid/status")
        [ "${peak:-0}" -lt $(($1 - 65536)) ] || return 0
        [ $SECONDS -lt $deadline ] || fail "$total: memory did not run out within 60 s"
        sleep 0.2
    done
}

# Presses a key in the saver's window and fails unless the run ends within two seconds.
end_by_key() {
    local pressed ended
    kill -0 "$pid" 2>/dev/null || fail "$total, $1: the run ended by itself"
    pressed=$(date +%s%N)
    press_key_in "$window" space
    wait_for_exit "$pid" 2
    ended=$((($(date +%s%N) - pressed) / 1000000))
    echo "total $total, $1: window after $appeared ms, ended $ended ms after a key"
}

# Wine's own start, the first time, takes longer than the saver's window.
total=50
write_huge_set "$total"
start_program "$saver" /s
press_key_in "$(wait_for_window Screensaver)" space
wait_for_exit "$pid" 10

for total in "${totals[@]}"; do
    write_huge_set "$total"
    start_full_screen
    sleep 0.3
    end_by_key "while the flock is made"
    start_full_screen
    sleep 8
    end_by_key "while the flock flies"
    start_program "$2" preview "$(windows_path "$saver")" 4000
    wait_for_exit "$pid" 60
    ended=$(tr -d '\r' <"$work/output.txt" | sed -n 's/^ended \([0-9]*\) ms after its host window$/\1/p')
    [ -n "$ended" ] || fail "$total: /p did not end: $(cat "$work/output.txt")"
    [ "$ended" -le 2000 ] || fail "$total: /p ended $ended ms after its host window"
    echo "total $total, /p: ended $ended ms after its host window"
done

# The 64-bit build meets the end of memory only under an address-space limit, as the 32-bit one
# meets the end of its 2 GiB. Once the flock has taken all it may, its making and then its
# fitting fail allocations and catch the failures, where the runtime, finding no memory to throw
# with, once overflowed the stack.
if [ "$WINEARCH" = win64 ]; then
    memory_limit_kb=3000000
    total=100000000
    write_huge_set "$total"
    start_full_screen "$memory_limit_kb"
    wait_for_memory_to_run_out "$memory_limit_kb"
    sleep 3
    end_by_key "under ulimit -v $memory_limit_kb, after memory ran out"
fi
