#!/usr/bin/env bash
# Runs a command on a private Xvfb display of its own, which ends with it.
# Usage: with_display.sh COMMAND [ARGUMENTS...]
. "$(dirname "$0")/lib.sh"
start_private_display 1024x768
"$@"
