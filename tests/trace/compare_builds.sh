#!/usr/bin/env bash
# Runs the flock trace of the native and of the Windows build and compares them. When they
# differ, dumps the first frame whose digests differ from both and names the first creature
# field that differs there, with the distance in ulps.
# Usage: compare_builds.sh NATIVE_TRACE WINDOWS_TRACE EMULATOR
set -euo pipefail
native=$1
windows=$2
emulator=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$native" >"$work/native" || { echo "the native trace failed"; exit 1; }
"$emulator" "$windows" | tr -d '\r' >"$work/windows" || { echo "the Windows trace failed"; exit 1; }

lines=$(wc -l <"$work/native")
if cmp -s "$work/native" "$work/windows"; then
    frames=$(grep -c '^frame ' "$work/native")
    echo "the builds agree bit for bit: $frames frames, $lines lines"
    exit 0
fi

first=$(cmp "$work/native" "$work/windows" 2>/dev/null | sed -E 's/.* line ([0-9]+).*/\1/' || true)
echo "the builds differ from line $first of $lines:"
sed -n "${first}p" "$work/native" | sed 's/^/  native:  /'
sed -n "${first}p" "$work/windows" | sed 's/^/  windows: /'
read -r kind run frame _ < <(sed -n "${first}p" "$work/native")
if [ "$kind" = frame ]; then
    "$native" dump "$run" "$frame" >"$work/native-dump"
    "$emulator" "$windows" dump "$run" "$frame" | tr -d '\r' >"$work/windows-dump"
    "$native" compare "$work/native-dump" "$work/windows-dump" || true
fi
exit 1
