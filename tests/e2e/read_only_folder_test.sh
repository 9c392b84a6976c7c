#!/usr/bin/env bash
# Save in a folder that cannot be written, with no flock.cfg in it yet, says why as the system
# gives it: "Permission denied". It runs as an ordinary user, since root writes into a read-only
# folder all the same: as root, as the test user flock-saver-test (made when missing), with what
# that user runs (the Wine runner, the text reader and a copy of the Wine prefix) in a folder of
# its own, since a clone of the project may lie in a folder that only root may enter.
# Usage: read_only_folder_test.sh FLOCK_SCR WINDOW_TEXTS
. "$(dirname "$0")/lib.sh"

as_user=()
window_texts=$2
folder=$(mktemp -d)
readable=$(mktemp -d)
finish() {
    if [ ${#as_user[@]} -gt 0 ]; then
        "${as_user[@]}" wineserver -k 2>/dev/null || true
    fi
    chmod -R u+w "$folder"
    rm -rf "$folder" "$readable"
    cleanup
}
trap finish EXIT
if [ "$(id -u)" -eq 0 ]; then
    user=flock-saver-test
    id "$user" >/dev/null 2>&1 || useradd --no-create-home --shell /usr/sbin/nologin "$user" \
        2>/dev/null || id "$user" >/dev/null 2>&1 || fail "the test user could not be made"
    mkdir "$readable/scripts"
    cp "$root/scripts/wine-run" "$root/scripts/wine.sh" "$readable/scripts/"
    cp "$window_texts" "$readable/window_texts.exe"
    cp -a "$WINEPREFIX" "$readable/prefix"
    # Where the shared prefix's Wine server keeps its socket, in a folder of root's own.
    rm -f "$readable/prefix/wineserver"
    chmod 755 "$readable"
    chown -R "$user:" "$readable" "$folder"
    wine_run=$readable/scripts/wine-run
    window_texts=$readable/window_texts.exe
    as_user=(runuser -u "$user" -- env PATH="$PATH" DISPLAY="$DISPLAY" WINEPREFIX="$readable/prefix")
fi
chmod 755 "$folder"
cp "$1" "$folder/flock.scr"
chmod 555 "$folder"
[ ! -e "$folder/flock.cfg" ] || fail "a flock.cfg is there already"

"${as_user[@]}" "$wine_run" "$folder/flock.scr" /c >/dev/null 2>&1 &
pid=$!
background_pids+=("$pid")
dialog=$(wait_for_window "Cofigure screensaver")
xdotool windowfocus --sync "$dialog"
sleep 0.5
xdotool type --delay 60 "Dir"
# Past the eleven edits, Preview and About, to Save configuration.
xdotool key --delay 60 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
box=$(wait_for_window "Configure screesaver")
"${as_user[@]}" "$wine_run" "$window_texts" "Configure screesaver" | tr -d '\r' >"$work/texts.txt" ||
    fail "the box could not be read"
grep -qxF "Permission denied." "$work/texts.txt" ||
    fail "the box gives another reason: $(tr '\n' ' ' <"$work/texts.txt")"
grep -qF 'The configuration "Dir" could not be saved in' "$work/texts.txt" ||
    fail "the box says: $(tr '\n' ' ' <"$work/texts.txt")"
press_key_in "$box" Return
press_key_in "$dialog" Escape
wait_for_exit "$pid"
[ "$exit_code" -eq 0 ] || fail "the dialog ended with exit code $exit_code"
[ ! -e "$folder/flock.cfg" ] || fail "a flock.cfg was written into the read-only folder"
echo "read-only folder${as_user:+ (as $user)}: the save told \"Permission denied.\""
