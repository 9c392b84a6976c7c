#!/usr/bin/env bash
# Runs a Windows program under Wine on a display of two monitors side by side, the primary one
# on the right, with SAVER_TEST_TWO_MONITORS set so that the tests of that layout run.
# Usage: with_two_monitors.sh WINE_RUN PROGRAM [ARGUMENTS...]
set -euo pipefail
# shellcheck source=../e2e/lib.sh
. "$(dirname "$0")/../e2e/lib.sh"
# shellcheck source=../e2e/two_monitors.sh
. "$here/two_monitors.sh"
start_two_monitors
SAVER_TEST_TWO_MONITORS=1 "$@"
