#!/usr/bin/env bash
# /p with a window that can show nothing ends the screensaver at once, quietly: a message-only
# window of another process, and a preview area that its host destroys while the screensaver's
# window is being made there: from a hook in the screensaver's thread, or as the area is told
# of the new window. Each run ends within 2 s with exit code 0 and shows no box.
# Usage: vanishing_preview_test.sh FLOCK_SCR VANISHING_HOST HOOK_LIBRARY
. "$(dirname "$0")/lib.sh"
install_saver "$1"
vanishing_host=$2
hook_library=$(windows_path "$3")

check_quiet_end() {
    local label=$1
    shift
    start_program "$vanishing_host" "$@"
    wait_for_exit "$pid" 30
    tr -d '\r' <"$work/output.txt" >"$work/host.clean"
    local ran boxes
    ran=$(sed -n 's/^ran \([0-9]*\) ms$/\1/p' "$work/host.clean")
    boxes=$(sed -n 's/^boxes \([0-9]*\)$/\1/p' "$work/host.clean")
    { [ -n "$ran" ] && [ -n "$boxes" ]; } || fail "$label: the host told nothing: $(cat "$work/host.clean")"
    [ "$ran" -le 2000 ] || fail "$label: the screensaver ran $ran ms"
    [ "$boxes" -eq 0 ] || fail "$label: $boxes boxes shown"
    grep -qx "exit 0" "$work/host.clean" || fail "$label: $(tail -n 1 "$work/host.clean")"
    [ "$exit_code" -eq 0 ] || fail "$label: the host ended with $exit_code"
    echo "$label: ended after $ran ms with exit code 0 and no box"
}

check_quiet_end "a message-only window" message-only "$(windows_path "$saver")"
check_quiet_end "an area destroyed from a hook as the window is made" destroyed-in-creation \
    "$(windows_path "$saver")" "$hook_library"
check_quiet_end "an area destroyed as it hears of the window" destroyed-on-notice \
    "$(windows_path "$saver")"
