#!/usr/bin/env bash
# The step that puts Flock in a user's list, on files of every shape a user may have: the whole
# result is the expected file, byte for byte (every other setting kept, Flock exactly once, the
# line ends and the mode kept), a list it cannot read is left as it was, and its own options.
# Usage: add_to_list_test.sh ADD_TO_LIST
. "$(dirname "$0")/lib.sh"
add_to_list=$1

# The system's list that a file without one gets.
printf '*fade:\tTrue\n*programs:\t\\\n\t\tmaze --root\t\\n\\\n-\t\tdeco --root\t\\n\n*lock:\tFalse\n' \
    >"$work/app-defaults"
export XSCREENSAVER_APP_DEFAULTS=$work/app-defaults
flock='\t\t"Flock"\tflocksaver --root\t\t    \\n'
system_list='programs:\t\\\n\t\tmaze --root\t\\n\\\n-\t\tdeco --root\t\\n\\\n'$flock'\n'

# name | exit code | the file before | the file after (printf formats; "none": no file)
cases=(
    "a file of its own|0|mode:\t\tone\nselected:\t0\nprograms:\t\t\t\\\\\n\t\tmaze --root\t\\\\n\\\\\n-\t\tdeco --root\t\\\\n\nfade:\t\tFalse\n|mode:\t\tone\nselected:\t0\nprograms:\t\t\t\\\\\n\t\tmaze --root\t\\\\n\\\\\n-\t\tdeco --root\t\\\\n\\\\\n$flock\nfade:\t\tFalse\n"
    "one entry on the list's line|0|programs:\t\"Deco\" deco --root \\\\n\ntimeout:\t0:05:00\n|programs:\t\"Deco\" deco --root \\\\n\\\\\n$flock\ntimeout:\t0:05:00\n"
    "CRLF line ends|0|lock:\tFalse\r\nprograms:\t\\\\\r\n\t\tmaze --root\t\\\\n\r\nfade:\tTrue\r\n|lock:\tFalse\r\nprograms:\t\\\\\r\n\t\tmaze --root\t\\\\n\\\\\r\n$flock\r\nfade:\tTrue\r\n"
    "a file without a list|0|lock:\t\tTrue\n|lock:\t\tTrue\n$system_list"
    "a last line without its end|0|lock:\t\tTrue|lock:\t\tTrue\n$system_list"
    "a fresh account|0|none|$system_list"
    "a list that runs to the end|1|fade:\tTrue\nprograms:\t\\\\\n\t\tmaze --root\t\\\\n\\\\\n|fade:\tTrue\nprograms:\t\\\\\n\t\tmaze --root\t\\\\n\\\\\n"
    "Flock in the list already|0|programs:\t\\\\\n$flock\n|programs:\t\\\\\n$flock\n"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name expected_code before after <<<"$row"
    home="$work/$name"
    mkdir -p "$home"
    # shellcheck disable=SC2059
    [ "$before" = none ] || { printf "$before" >"$home/.xscreensaver" && chmod 640 "$home/.xscreensaver"; }
    # shellcheck disable=SC2059
    printf "$after" >"$work/expected"
    code=0
    HOME=$home "$add_to_list" >"$work/out" 2>"$work/err" || code=$?
    [ "$code" -eq "$expected_code" ] || fail "$name: exit code $code ($(cat "$work/out" "$work/err"))"
    cmp -s "$work/expected" "$home/.xscreensaver" ||
        fail "$name: the file became: $(od -c "$home/.xscreensaver")"
    [ "$before" = none ] || [ "$(stat -c %a "$home/.xscreensaver")" = 640 ] ||
        fail "$name: the mode became $(stat -c %a "$home/.xscreensaver")"
    HOME=$home "$add_to_list" >/dev/null 2>&1 || true
    cmp -s "$work/expected" "$home/.xscreensaver" || fail "$name: a second run changed the file"
    [ "$(find "$home" -type f | wc -l)" -eq 1 ] || fail "$name: it left $(ls -A "$home")"
    echo "$name: exit code $code, the expected file: $(cat "$work/out" "$work/err")"
done

# name | exit code | stream that holds the text | the text | arguments
options=(
    "help|0|out|usage: flocksaver-add-to-list [FILE]|--help"
    "short help|0|out|usage: flocksaver-add-to-list [FILE]|-h"
    "version|0|out|flocksaver-add-to-list 1.|--version"
    "unknown option|2|err|usage: flocksaver-add-to-list [FILE]|--frobnicate"
    "two files|2|err|usage: flocksaver-add-to-list [FILE]|one two"
    "a word that names no file|1|err|there is no file help|help"
    "a directory|1|err|is no regular file|$work"
)
cd "$work" || fail "cannot enter $work"
for row in "${options[@]}"; do
    IFS='|' read -r name expected_code stream text arguments <<<"$row"
    read -r -a argv <<<"$arguments"
    code=0
    HOME=$work/unused "$add_to_list" "${argv[@]}" >"$work/out" 2>"$work/err" || code=$?
    [ "$code" -eq "$expected_code" ] || fail "$name: exit code $code ($(cat "$work/out" "$work/err"))"
    grep -qF -- "$text" "$work/$stream" || fail "$name: said $(cat "$work/out" "$work/err")"
    for made in unused help one; do
        [ ! -e "$work/$made" ] || fail "$name: it made $made"
    done
    echo "$name: exit code $code, $(head -n 1 "$work/$stream")"
done

# An open settings program would write its own list back over the file: nothing changes until
# it is closed. One that keeps another home's file changes nothing here.
home=$work/settings-open
mkdir -p "$home"
printf 'programs:\t\\\n\t\tmaze --root\t\\n\n' >"$home/.xscreensaver"
cp "$home/.xscreensaver" "$work/expected"
ln -s "$(command -v sleep)" "$work/xscreensaver-settings"
HOME=$work/elsewhere "$work/xscreensaver-settings" 30 &
background_pids+=("$!")
code=0
HOME=$home "$add_to_list" >"$work/out" 2>"$work/err" || code=$?
grep -qF 'Flock is now in the list' "$work/out" ||
    fail "a settings program of another home stopped the step: $(cat "$work/out" "$work/err")"
cp "$work/expected" "$home/.xscreensaver"
HOME=$home "$work/xscreensaver-settings" 30 &
background_pids+=("$!")
code=0
HOME=$home "$add_to_list" >"$work/out" 2>"$work/err" || code=$?
if [ "$code" -ne 1 ] || ! grep -qF 'xscreensaver-settings is open: close it' "$work/err"; then
    fail "with the settings open: exit code $code, $(cat "$work/out" "$work/err")"
fi
cmp -s "$work/expected" "$home/.xscreensaver" || fail "with the settings open, the file changed"
echo "settings open: $(cat "$work/err")"
echo "the step to the list: passed"
