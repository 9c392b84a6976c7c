#!/usr/bin/env bash
# /a says that passwords are not supported and /x that the switch is unexpected: a message box
# captioned "Screensaver" with its text and an OK button; Enter closes it, with exit code 0.
# Usage: messages_test.sh FLOCK_SCR WINDOW_TEXTS
. "$(dirname "$0")/lib.sh"
install_saver "$1"
window_texts=$2

check_message() {
    local switch=$1 expected=$2
    start_program "$saver" "$switch"
    local box
    box=$(wait_for_window Screensaver)
    "$wine_run" "$window_texts" Screensaver | tr -d '\r' >"$work/texts.txt" ||
        fail "$switch: the message box could not be read"
    # The box's own title, then its controls: the OK button and the text, over its lines.
    grep -qxF OK "$work/texts.txt" || fail "$switch: no OK button in $(cat "$work/texts.txt")"
    [ "$(head -n 1 "$work/texts.txt")" = Screensaver ] || fail "$switch: not captioned Screensaver"
    tail -n +2 "$work/texts.txt" | grep -vxF OK >"$work/text-only.txt" || true
    printf '%s\n' "$expected" | diff -u - "$work/text-only.txt" || fail "$switch: the text differs"
    press_key_in "$box" Return
    wait_for_exit "$pid"
    [ "$exit_code" -eq 0 ] || fail "$switch: exit code $exit_code"
    echo "$switch: message shown, exit code 0"
}

check_message /a "This screensaver does not support passwords under Windows 9x.
Sorry."
check_message /x "Unexpected command line parameters"
