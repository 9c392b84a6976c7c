#!/usr/bin/env bash
# Steps the frame scenarios and the seeded runs in the native and in the WebAssembly build and
# compares them bit for bit. Counts the scenarios whose steps differ and, for each, names the
# first frame that differs and the first creature field or drawing call there, in ulps.
# Usage: compare_scenarios.sh NATIVE_TRACE WASM_TRACE NODE [NODE_OPTION...]
set -euo pipefail
native=$1
wasm=$2
shift 2
node=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$native" scenarios >"$work/native" || { echo "the native trace failed"; exit 1; }
"${node[@]}" "$wasm" scenarios >"$work/wasm" || { echo "the WebAssembly trace failed"; exit 1; }
"$native" >"$work/native-runs" || { echo "the native runs failed"; exit 1; }
"${node[@]}" "$wasm" >"$work/wasm-runs" || { echo "the WebAssembly runs failed"; exit 1; }

scenarios=$(grep -c ' label ' "$work/native")
if [ "$(grep -c ' label ' "$work/wasm")" != "$scenarios" ]; then
    echo "the builds trace different numbers of scenarios"
    exit 1
fi

differing=0
for ((number = 0; number < scenarios; ++number)); do
    grep "^scenario $number " "$work/native" >"$work/one-native"
    grep "^scenario $number " "$work/wasm" >"$work/one-wasm"
    if cmp -s "$work/one-native" "$work/one-wasm"; then
        continue
    fi
    differing=$((differing + 1))
    sed -n 1p "$work/one-native" | cut -d' ' -f4- | sed 's/^/differs: /'
    line=$(cmp "$work/one-native" "$work/one-wasm" | sed -E 's/.* line ([0-9]+).*/\1/' || true)
    read -r _ _ kind frame _ < <(sed -n "${line}p" "$work/one-native")
    if [ "$kind" = frame ]; then
        "$native" scenario-dump "$number" "$frame" >"$work/dump-native"
        "${node[@]}" "$wasm" scenario-dump "$number" "$frame" >"$work/dump-wasm"
        "$native" compare "$work/dump-native" "$work/dump-wasm" | sed 's/^/  /' || true
    else
        echo "  the next random draw after the last frame differs"
    fi
done

frames=$(grep -c ' frame ' "$work/native")
echo "$differing of $scenarios frame scenarios differ between the builds ($frames frames in all)"
if cmp -s "$work/native-runs" "$work/wasm-runs"; then
    echo "the seeded runs agree bit for bit: $(grep -c '^frame ' "$work/native-runs") frames"
else
    echo "the seeded runs differ from line $(cmp "$work/native-runs" "$work/wasm-runs" | sed -E 's/.* line ([0-9]+).*/\1/' || true)"
    exit 1
fi
[ "$differing" -eq 0 ]
