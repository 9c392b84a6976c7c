#!/usr/bin/env bash
# Runs a command on a private Xvfb display of its own, which ends with it.
# Usage: with_display.sh COMMAND [ARGUMENTS...]
. "$(dirname "$0")/lib.sh"
start_private_display 1024x768
# The server resets when its last client leaves, and a test that connects during the reset is
# refused; a client that stays connected keeps the server from resetting between the tests.
xprop -root -spy >/dev/null 2>&1 &
background_pids+=("$!")
"$@"
