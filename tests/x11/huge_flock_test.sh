#!/usr/bin/env bash
# A Total number far beyond memory, 10^8: the window comes at once, SIGTERM ends the run within
# two seconds while the flock is being made and while it flies, and the flock is cut to what
# memory holds with one line on standard error. The saver runs under an address-space limit of
# 3 GB, below its own budget, so that the test takes no more of a shared machine than that.
# Usage: huge_flock_test.sh SAVER
. "$(dirname "$0")/lib.sh"
saver=$1
limit_kb=3000000

start_private_display 640x480

start_huge_flock() {
    started=$(date +%s%N)
    start_program huge bash -c "ulimit -v $limit_kb && exec \"\$0\" --total-number 100000000" "$saver"
    local tries=0
    until xdotool search --onlyvisible --name '^Flock$' >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null || fail "the saver ended before its window appeared: $(cat "$work/huge.err")"
        tries=$((tries + 1))
        [ $tries -le 600 ] || fail "no window within a minute"
        sleep 0.05
    done
    appeared=$((($(date +%s%N) - started) / 1000000))
    [ "$appeared" -le 3000 ] || fail "the window took $appeared ms to appear"
}

# Sends SIGTERM and fails unless the saver is gone within two seconds, killed by it.
end_by_sigterm() {
    local sent ended
    sent=$(date +%s%N)
    kill -TERM "$pid"
    wait_for_exit "$pid" 2
    ended=$((($(date +%s%N) - sent) / 1000000))
    [ "$exit_code" -eq 143 ] || fail "$1: exit code $exit_code after SIGTERM, not 143"
    echo "$1: window after $appeared ms, ended $ended ms after SIGTERM"
}

start_huge_flock
sleep 1
end_by_sigterm "while the flock is made"

start_huge_flock
tries=0
until [ -s "$work/huge.err" ]; do
    kill -0 "$pid" 2>/dev/null || fail "the saver ended while its flock was made"
    tries=$((tries + 1))
    [ $tries -le 2400 ] || fail "no word on the flock's size within two minutes"
    sleep 0.05
done
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the saver ended after cutting its flock: $(cat "$work/huge.err")"
peak_kb=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB$/\1/p' "/proc/$pid/status")
end_by_sigterm "while the flock flies"
lines=$(wc -l <"$work/huge.err")
[ "$lines" -eq 1 ] || fail "standard error holds $lines lines: $(cat "$work/huge.err")"
kept=$(sed -n 's/^flocksaver: memory holds \([0-9]*\) creatures, not the 100000000 asked for; the flock is cut to \1$/\1/p' "$work/huge.err")
[ -n "$kept" ] || fail "not the word on the flock's size: $(cat "$work/huge.err")"
# A few hundred bytes a creature, flock and frame: a fit that gave up most of what memory holds
# keeps far fewer.
[ "$kept" -ge 1000000 ] || fail "memory of $limit_kb kB kept only $kept creatures"
echo "the flock was cut to $kept creatures; peak resident memory $peak_kb kB"
