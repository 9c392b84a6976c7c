# shellcheck shell=bash disable=SC2154 # the variables that run_ending_bench.sh sets
# What the benchmarks of a run's start and end share: the clock in milliseconds, a look at a
# window's pixels for creatures, and the Markdown rows of a median and a range. Sourced.

milliseconds_now() {
    echo $(($(date +%s%N) / 1000000))
}

# Whether window $1 (an X window id, or root) shows a creature. Only a disc's grey inside holds
# a byte of 0x7f among the flock's three colours, so three in a row in the raw pixels are one.
shows_creature() {
    local greys
    greys=$(import -window "$1" -depth 8 rgb:- 2>/dev/null | LC_ALL=C grep -c -a -F $'\x7f\x7f\x7f')
    [ "${greys:-0}" -gt 0 ]
}

# Waits until window $1 shows a creature, at most until the clock reads $2; prints the clock
# then, or nothing when the time ran out. Each look takes about a tenth of a second.
wait_for_creature_until() {
    local window=$1 deadline=$2 now
    while true; do
        now=$(milliseconds_now)
        if shows_creature "$window"; then
            echo "$now"
            return 0
        fi
        [ "$now" -lt "$deadline" ] || return 0
        sleep 0.05
    done
}

# A time for the table: milliseconds below ten seconds, seconds above. A time that ran out is
# given as "never" and shown as more than the limit, $first_frame_limit seconds.
readable_time() {
    if [ "$1" = never ]; then
        echo "more than ${first_frame_limit} s"
    elif [ "$1" -lt 10000 ]; then
        echo "$1 ms"
    else
        echo "$(($1 / 1000)).$((($1 % 1000) / 100)) s"
    fi
}

# Prints the row | FRONT END | FLOCK | MEASURED | WHEN | median | lowest to highest | runs |
# for the times after the fourth argument; a time that ran out counts as the longest. With no
# time (every run ended by itself), the row has only its stages.
print_row() {
    local front_end=$1 flock=$2 measured=$3 when=$4 sorted count
    shift 4
    if [ $# -eq 0 ]; then
        echo "| $front_end | $flock | $measured | $when | | | 0 |"
        return 0
    fi
    mapfile -t sorted < <(printf '%s\n' "$@" | sed 's/^never$/999999999/' | sort -n |
        sed 's/^999999999$/never/')
    count=${#sorted[@]}
    local range
    range="$(readable_time "${sorted[0]}") to $(readable_time "${sorted[count - 1]}")"
    [ "${sorted[0]}" != "${sorted[count - 1]}" ] || range=$(readable_time "${sorted[0]}")
    echo "| $front_end | $flock | $measured | $when | $(readable_time "${sorted[count / 2]}") |" \
        "$range | $count |"
}

# How many runs were ended at each stage, from the stage words given: "flying (3), making (2)".
stage_counts() {
    printf '%s\n' "$@" | sort | uniq -c | sed 's/^ *\([0-9]*\) \(.*\)$/\2 (\1)/' | paste -sd ';' |
        sed 's/;/, /g'
}

print_table_head() {
    echo "| front end | flock | measured | ended while | median | range | runs |"
    echo "|---|---|---|---|---:|---|---:|"
}
