#!/usr/bin/env bash
# A Total number larger than memory can hold, 10^8 and 2^31 - 1: /s grows the flock until memory
# runs out and keeps what it can step and draw, so the window appears and the run goes on
# rather than aborting. A frame of a flock of that size takes minutes, so the test ends the run
# itself once it has seen it go on.
# Usage: huge_flock_test.sh FLOCK_SCR
. "$(dirname "$0")/lib.sh"
# What this shows is the 32-bit saver meeting the end of its 2 GiB of address space. A 64-bit
# build (scripts/wine.sh) would grow the flock into the machine's whole memory instead.
if [ "$WINEARCH" = win64 ]; then
    echo "skipped: the 64-bit build has no 2 GiB address space to run out of"
    exit 77
fi
install_saver "$1"

for total in 100000000 2147483647; do
    python3 - "$config" "$total" <<'PYTHON'
import struct
import sys

name = b"Huge".ljust(20, b"\0")
record = struct.pack("<20sfiiiffffffi", name, 0.07, 3, 5, 6, 0.002, 0.02, 0.03, 0.025,
                     0.0001, 0.0001, int(sys.argv[2]))
with open(sys.argv[1], "wb") as config:
    config.write(name + record)
PYTHON
    started=$(date +%s%N)
    start_program "$saver" /s
    tries=0
    until xdotool search --onlyvisible --name '^Screensaver$' >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; fail "$total: ended before its window appeared"; }
        tries=$((tries + 1))
        [ $tries -le 600 ] || fail "$total: no window within a minute"
        sleep 0.1
    done
    appeared=$((($(date +%s%N) - started) / 1000000))
    sleep 3
    kill -0 "$pid" 2>/dev/null || fail "$total: the run ended by itself after its window appeared"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "total $total: window after $appeared ms, still running 3 s later"
done
