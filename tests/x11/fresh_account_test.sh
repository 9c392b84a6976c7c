#!/usr/bin/env bash
# The one step that puts Flock in a user's list: on a fresh account it makes ~/.xscreensaver
# with the system's hacks and Flock, which the daemon then runs; in a file of the user's own it
# adds Flock and keeps every line; a second run changes nothing.
# Usage: fresh_account_test.sh SAVER ADD_TO_LIST
. "$(dirname "$0")/lib.sh"
saver=$1 add_to_list=$2
defaults=/etc/X11/app-defaults/XScreenSaver

# name | the file before (printf format, empty for none)
cases=(
    "a file of its own|mode:\t\tone\nselected:\t0\nlock:\t\tFalse\nprograms:\t\t\t\\\\\n\t\tmaze --root\t\\\\n\\\\\n-\t\tdeco --root\t\\\\n\nfade:\t\tFalse\n"
    "a file with one entry|programs:\t\"Deco\" deco --root \\\\n\ntimeout:\t0:05:00\n"
    "a file without a list|lock:\t\tTrue\n"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name before <<<"$row"
    mkdir -p "$work/$name"
    # shellcheck disable=SC2059
    printf "$before" >"$work/$name/.xscreensaver"
    cp "$work/$name/.xscreensaver" "$work/before"
    HOME="$work/$name" "$add_to_list" >/dev/null || fail "$name: the step failed"
    # Every line stays, the list's last one now continued onto Flock's entry.
    missing=$(diff <(sed 's/\\$//' "$work/before") <(sed 's/\\$//' "$work/$name/.xscreensaver") |
        grep '^<' || true)
    [ -z "$missing" ] || fail "$name: lines went missing: $missing"
    grep -q 'flocksaver --root' "$work/$name/.xscreensaver" || fail "$name: no Flock entry"
    cp "$work/$name/.xscreensaver" "$work/after"
    HOME="$work/$name" "$add_to_list" >/dev/null || fail "$name: the second run failed"
    cmp -s "$work/after" "$work/$name/.xscreensaver" || fail "$name: a second run changed the file"
    echo "$name: $(grep -c '' "$work/before") lines kept, Flock added"
done
grep -q '^lock:.*True' "$work/a file without a list/.xscreensaver" || fail "the lock setting went"
grep -q '^\*programs:' "$defaults" || fail "$defaults holds no list of hacks"

# A fresh account: no file. The daemon, started on it after the step, runs Flock when asked for
# the list's last entry.
start_private_display 640x480
home=$work/fresh
run=$work/run
mkdir -p "$home" "$run"
# The account runs copies in a folder it may read: the checkout and the build may lie in a
# folder that only their owner may enter.
cp "$saver" "$run/flocksaver-program"
cp "$add_to_list" "$run/flocksaver-add-to-list"
cat >"$run/flocksaver" <<HACK
#!/bin/sh
echo started >"$run/started"
exec "$run/flocksaver-program" "\$@"
HACK
chmod 755 "$run/flocksaver" "$run/flocksaver-program" "$run/flocksaver-add-to-list"
use_test_user "$home" "$run"
as_account() {
    "${as_user[@]}" env HOME="$home" DISPLAY="$DISPLAY" PATH="$run:$PATH" "$@"
}
as_account "$run/flocksaver-add-to-list" >/dev/null || fail "the step failed on a fresh account"
entries=$(grep -c '\\n\\\?$' "$home/.xscreensaver")
system_entries=$(awk '/^\*programs:/ { inside = 1 } inside && /\\n/ { n++ }
                      inside && !/\\$/ { exit } END { print n }' "$defaults")
[ "$entries" -eq $((system_entries + 1)) ] ||
    fail "the fresh list has $entries entries, not the system's $system_entries and Flock"
# The daemon reads the settings the step made, and no dialog asks anything first.
printf 'splash:\t\tFalse\nfade:\t\tFalse\nlock:\t\tFalse\n' >>"$home/.xscreensaver"
start_daemon as_account
as_account xscreensaver-command -select "$entries" >/dev/null || fail "the daemon refused -select"
wait_for_file "$run/started" "the daemon did not run Flock as entry $entries" "$work/daemon.err"
echo "fresh account: Flock is entry $entries of $entries, and the daemon runs it: passed"
