#!/usr/bin/env bash
# The saver run by the real XScreenSaver daemon as its only hack: activation draws the flock
# on the screen, deactivation ends our process by SIGTERM, which kills it as it kills stock hacks. XScreenSaver launches no hack
# as root, so under root the daemon runs as a user of its own that the test makes.
# Usage: daemon_test.sh SAVER
. "$(dirname "$0")/lib.sh"
saver=$1

start_private_display 640x480

# Everything the daemon's user reads or writes lies in a folder it may use.
run=$work/run
home=$work/home
mkdir -p "$run" "$home"
cp "$saver" "$run/flocksaver"
# The hack as the daemon starts it: it notes our process and, when the daemon stops it, our
# exit code, and then ends as we did.
cat >"$run/flock-hack" <<HACK
#!/bin/sh
"$run/flocksaver" "\$@" 2>>"$run/hack.err" &
child=\$!
echo \$child >"$run/hack.pid"
trap 'kill -TERM \$child; wait \$child; echo \$? >"$run/hack.exit"; trap - TERM; kill -TERM \$\$' TERM
wait \$child
echo \$? >"$run/hack.exit"
HACK
chmod 755 "$run/flocksaver" "$run/flock-hack"
cat >"$home/.xscreensaver" <<SETTINGS
mode:		one
selected:	0
timeout:	0:30:00
lock:		False
fade:		False
unfade:		False
splash:		False
dpmsEnabled:	False
grabDesktopImages:	False
programs:	"Flock" $run/flock-hack --root \\n
SETTINGS

use_test_user "$run" "$home"
daemon() {
    "${as_user[@]}" env HOME="$home" DISPLAY="$DISPLAY" "$@"
}

start_daemon daemon

daemon xscreensaver-command -activate >/dev/null || fail "the daemon refused to activate"
wait_for_file "$run/hack.pid" "the daemon launched no hack" "$work/daemon.err"
hack_pid=$(cat "$run/hack.pid")
sleep 2
kill -0 "$hack_pid" 2>/dev/null || fail "our process ended early: $(cat "$run/hack.err")"
screenshot "$work/screen.png"
expect_flock_colours "$work/screen.png" "the screen"

daemon xscreensaver-command -deactivate >/dev/null || fail "the daemon refused to deactivate"
tries=0
while kill -0 "$hack_pid" 2>/dev/null || [ ! -s "$run/hack.exit" ]; do
    tries=$((tries + 1))
    [ $tries -le 100 ] || fail "our process did not end when the daemon deactivated"
    sleep 0.1
done
# 143: killed by SIGTERM, as the daemon expects a hack it stops to end.
[ "$(cat "$run/hack.exit")" = 143 ] || fail "our process ended with exit code $(cat "$run/hack.exit")"
[ ! -s "$run/hack.err" ] || fail "our process wrote: $(cat "$run/hack.err")"
echo "the daemon ran the flock and ended it: passed"
