#!/usr/bin/env bash
# A Total number larger than memory can hold, 10^8 and 2^31 - 1: /s shows its window at once,
# makes the flock after it, keeps what it can step and draw, and a key ends the run within two
# seconds while the flock is being made and while it flies; /p ends within two seconds of its
# host's window being destroyed.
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

# Starts /s and waits for its window; sets window and appeared, in milliseconds from the start.
start_full_screen() {
    local started
    started=$(date +%s%N)
    start_program "$saver" /s
    window=$(wait_for_window Screensaver)
    appeared=$((($(date +%s%N) - started) / 1000000))
    # Wine takes a second or more to start a program on a busy machine; a flock of 10^8 made
    # before the window, as the window's creation once made it, kept it away for nine.
    [ "$appeared" -le 6000 ] || fail "$total: the window took $appeared ms to appear"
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
