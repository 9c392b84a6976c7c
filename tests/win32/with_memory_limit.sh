#!/usr/bin/env bash
# Runs a command under an address-space limit of LIMIT_KB kilobytes, so that a 64-bit program
# under Wine meets the end of its memory as a 32-bit one meets the end of its 2 GiB.
# Usage: with_memory_limit.sh LIMIT_KB COMMAND [ARGUMENTS...]
set -euo pipefail
ulimit -v "$1"
shift
exec "$@"
