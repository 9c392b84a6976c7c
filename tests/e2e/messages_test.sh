#!/usr/bin/env bash
# /a says that passwords are not supported and /x that the switch is unexpected: a message box
# captioned "Screensaver" with its text, the error icon and an OK button; Enter closes it, with
# exit code 0. A preview handle that is no window ends the screensaver at once, with no box and
# exit code 0: the control panel gives such handles as the user moves on through its list, and
# eight previews started 30 ms apart, each of whose windows goes at once, leave nothing behind.
# Usage: messages_test.sh FLOCK_SCR WINDOW_TEXTS SETTINGS_HOST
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
    # The error icon is the box's only red: the warning icon is yellow, the others blue.
    screenshot "$work/box.png" "$box"
    local red
    red=$(red_pixels "$work/box.png")
    [ "$red" -gt 100 ] || fail "$switch: no error icon, $red red pixels"
    press_key_in "$box" Return
    wait_for_exit "$pid"
    [ "$exit_code" -eq 0 ] || fail "$switch: exit code $exit_code"
    echo "$switch: message and error icon ($red red pixels) shown, exit code 0"
}

check_message /a "This screensaver does not support passwords under Windows 9x.
Sorry."
check_message /x "Unexpected command line parameters"

# A stale handle, and the message-only parent.
for switch in /p12345 /p4294967293; do
    start_program "$saver" "$switch"
    wait_for_exit "$pid" 10
    [ "$exit_code" -eq 0 ] || fail "$switch: exit code $exit_code"
    if xdotool search --onlyvisible --name '^Screensaver$' >/dev/null 2>&1; then
        fail "$switch: a window or box was shown"
    fi
    echo "$switch: ended at once with exit code 0 and no box"
done

start_program "$3" scroll "$(windows_path "$saver")"
wait_for_exit "$pid" 30
scrolled=$(tr -d '\r' <"$work/output.txt" | head -n 1)
[ "$scrolled" = "boxes 0 running 0" ] || fail "previews of a quick scroll: $scrolled"
[ "$exit_code" -eq 0 ] || fail "previews of a quick scroll: exit code $exit_code"
echo "eight previews whose windows went at once: $scrolled"
