#!/usr/bin/env bash
# The real screensaver started with whole command lines, byte for byte, from a window that has
# the foreground, as the system's screensaver settings start it: which window each line opens,
# who owns it, whether the cursor is hidden (only for s) and that every run ends with exit
# code 0. The screensaver lies in a folder with a letter outside ASCII, named unquoted once.
# Usage: command_lines_test.sh FLOCK_SCR SETTINGS_HOST
. "$(dirname "$0")/lib.sh"
install_saver "$1" "Café"
settings_host=$2
name=$(windows_path "$saver")
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
dialog='"Cofigure screensaver" class #32770'
anywhere='at *'  # where the dialog lies, whether it has the foreground and shows the cursor
full_screen="\"Screensaver\" class screensaverwindow owner none at 0,0 ${screen_width}x$screen_height foreground"

# Starts the screensaver with command line $2 and matches the host's line on its first window
# against the pattern $3; then ends the run with key $4 in the window titled $5.
check_line() {
    local label=$1 command_line=$2 expected=$3 key=$4 title=$5
    start_program "$settings_host" start "$command_line"
    local tries=0 seen
    until seen=$(tr -d '\r' <"$work/output.txt" | grep -E '^(window|no window)' | head -n 1) &&
        [ -n "$seen" ]; do
        tries=$((tries + 1))
        [ $tries -le 200 ] || fail "$label: the host told of no window"
        sleep 0.1
    done
    # shellcheck disable=SC2053 # the expectation is a pattern
    [[ "$seen" == window\ $expected ]] || fail "$label: $seen, wanted window $expected"
    press_key_in "$(wait_for_window "$title")" "$key"
    wait_for_exit "$pid" 20
    [ "$exit_code" -eq 0 ] || fail "$label: exit code $exit_code"
    echo "$label: $seen; exit code 0"
}

check_line "empty" "\"$name\"" "$dialog owner none $anywhere" Escape "Cofigure screensaver"
check_line "blanks only" "\"$name\"   " "$dialog owner none $anywhere" Escape "Cofigure screensaver"
check_line "plain text" "\"$name\" config" "$dialog owner none $anywhere" Escape "Cofigure screensaver"
check_line "no-break space 0xA0 before /s" "\"$name\" "$'\xc2\xa0'"/s" "$dialog owner none $anywhere" \
    Escape "Cofigure screensaver"
check_line "/c" "\"$name\" /c" "$dialog owner host $anywhere" Escape "Cofigure screensaver"
check_line "two blanks, /S" "\"$name\"   /S" "$full_screen cursor hidden" space Screensaver
check_line "/scr" "\"$name\" /scr" "$full_screen cursor hidden" space Screensaver
check_line "unquoted folder with a letter outside ASCII, /s" "$name /s" \
    "$full_screen cursor hidden" space Screensaver
check_line "/p 0" "\"$name\" /p 0" "$full_screen cursor shown" space Screensaver
check_line "/p:1234" "\"$name\" /p:1234" "$full_screen cursor shown" space Screensaver
check_line "/p alone" "\"$name\" /p" "$full_screen cursor shown" space Screensaver
