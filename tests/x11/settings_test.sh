#!/usr/bin/env bash
# The settings page as a user meets it: XScreenSaver's own settings program shows our settings
# file, each control is moved by the keyboard to its low end, a step up, a page up and its high
# end, and the command line that the program then starts its preview with is read back. Every
# value written that way, and all of them at once, must give a moving flock: in a second, at
# least as many pixels change as there are creatures.
# Usage: settings_test.sh SAVER SETTINGS_XML
. "$(dirname "$0")/lib.sh"
saver=$1 settings=$2
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: this test runs as root, to show the settings program a private copy of the system's folders"
    exit 77
fi
take_test_user

start_private_display 1800x1000

# The settings program reads a hack's settings from a fixed system folder and runs the preview
# from another; in a mount namespace of its own both folders hold ours only. Its preview is a
# stand-in that notes each command line and lasts until the test ends.
mkdir -p "$work/config" "$work/hacks" "$work/home"
cp "$settings" "$work/config/flocksaver.xml"
: >"$work/lines"
cat >"$work/hacks/flocksaver" <<HACK
#!/bin/sh
echo "\$*" >>"$work/lines"
while [ -d "$work" ]; do sleep 0.5; done
HACK
chmod 755 "$work/hacks/flocksaver"
printf 'mode:\t\tone\nselected:\t0\nsplash:\t\tFalse\nprograms:\t"Flock" flocksaver --root \\n\n' \
    >"$work/home/.xscreensaver"
chmod 666 "$work/lines"
chown -R "$test_user" "$work/home"
start_program settings unshare --mount --propagation private sh -c "
    mount --bind '$work/config' /usr/share/xscreensaver/config &&
    mount --bind '$work/hacks' /usr/libexec/xscreensaver &&
    exec runuser -u $test_user -- env HOME='$work/home' DISPLAY='$DISPLAY' xscreensaver-settings"

# Windows titled so, one id a line.
windows_named() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null || true
}
# Dismisses the question whether to start the daemon, which this test does not need.
dismiss_warnings() {
    for warning in $(windows_named '^Warning$'); do
        xdotool windowfocus --sync "$warning" key Escape
    done
}
wait_for_windows() {
    local name=$1 count=$2 tries=0
    until [ "$(windows_named "$name" | wc -l)" -ge "$count" ]; do
        tries=$((tries + 1))
        [ $tries -le 100 ] || fail "no window \"$name\" appeared: $(cat "$work/settings.err")"
        sleep 0.1
    done
}
wait_for_windows '^XScreenSaver: Flock Settings$' 1
sleep 1
dismiss_warnings
# The main window fills the screen's width, its Settings button at this place on a screen of
# 1800 by 1000; the page opens beside it, off the screen, and is brought into view.
xdotool mousemove 1328 629 click 1
wait_for_windows '^XScreenSaver: Flock Settings$' 2
sleep 0.5
dismiss_warnings
page=$(windows_named '^XScreenSaver: Flock Settings$' | tail -n 1)
xdotool windowmove --sync "$page" 0 0
xdotool windowfocus --sync "$page"

# Presses a key on the page and sets line to the command line of the preview it starts.
press() {
    local before tries=0
    before=$(wc -l <"$work/lines")
    xdotool key "$1"
    until [ "$(wc -l <"$work/lines")" -gt "$before" ]; do
        tries=$((tries + 1))
        [ $tries -le 100 ] || fail "$control: $1 gave no new command line"
        sleep 0.05
    done
    line=$(tail -n 1 "$work/lines")
}

# The controls in the page's order, which is its focus order: kind and option.
python3 - "$settings" >"$work/controls" <<'CONTROLS'
import sys, xml.dom.minidom
document = xml.dom.minidom.parse(sys.argv[1])
for node in document.getElementsByTagName("*"):
    if node.tagName == "number":
        print(node.getAttribute("type"), node.getAttribute("arg").split()[0])
    elif node.tagName == "boolean":
        print("boolean", node.getAttribute("arg-set"))
CONTROLS
declare -A keys=(
    [slider]="Home Right Page_Down End"
    [spinbutton]="ctrl+Page_Down Up Page_Up ctrl+Page_Up"
    [boolean]="space"
)
runs=()
first=1
while read -r kind control; do
    [ $first -eq 1 ] || xdotool key Tab
    first=0
    for key in ${keys[$kind]}; do
        press "$key"
        # shellcheck disable=SC2086
        set -- $line
        found=0 value=
        while [ $# -gt 0 ]; do
            [ "$1" != "$control" ] || { found=1 value=${2-}; }
            shift
        done
        if [ "$kind" = boolean ]; then
            [ $found -eq 1 ] || fail "$control after $key: the command line \"$line\" does not hold it"
            runs+=("$control after $key|$control")
        else
            [ -n "$value" ] || fail "$control after $key: the command line \"$line\" does not hold it"
            runs+=("$control after $key|$control $value")
        fi
        echo "$control after $key: $line"
    done
done <"$work/controls"
all=$(sed -E 's/ ?--(root|window-id [^ ]+)//g' <<<"$line")
runs+=("every control at its last place|$all")
kill "$pid"

# Each value in a window of its own, 30 windows at a time on the screen.
width=280 height=180
# The place of run $1 of a batch: six a row, each 300 x 200 apart.
batch_place() {
    local column=$(($1 % 6)) row=$(($1 / 6))
    echo "+$((column * 300))+$((row * 200))"
}

check_batch() {
    local first=$1 last=$2 index
    local -a pids=() still=()
    for ((index = first; index <= last; index++)); do
        local arguments
        arguments=${runs[$index]#*|}
        # shellcheck disable=SC2086
        "$saver" -geometry "${width}x${height}$(batch_place $((index - first)))" \
            $arguments >"$work/run-$index.out" 2>&1 &
        pids+=("$!")
        background_pids+=("$!")
        still+=("$index")
    done
    sleep 3
    screenshot "$work/first.png"
    # A creature at rest still turns its tail; one that flies changes a pixel or more. On a busy
    # machine thirty savers share the cores, so each is given up to ten seconds to show it.
    local waited
    for ((waited = 1; waited <= 10 && ${#still[@]} > 0; waited++)); do
        sleep 1
        screenshot "$work/second.png"
        local -a unmoved=()
        for index in "${still[@]}"; do
            local crop moved creatures
            crop="${width}x${height}$(batch_place $((index - first)))"
            convert "$work/first.png" -crop "$crop" +repage "$work/a.png"
            convert "$work/second.png" -crop "$crop" +repage "$work/b.png"
            [ "$(count_colour "$work/a.png" FFFFFF)" -gt 0 ] ||
                fail "${runs[$index]%%|*}: no creature is seen ($(cat "$work/run-$index.out"))"
            moved=$(differing_pixels "$work/a.png" "$work/b.png")
            creatures=$(sed -nE 's/.*--total-number ([0-9]+).*/\1/p' <<<"${runs[$index]}")
            if [ "$moved" -ge "${creatures:-50}" ]; then
                echo "${runs[$index]%%|*} (${runs[$index]#*|}): $moved pixels changed in $waited s"
            elif [ "$waited" -eq 10 ]; then
                fail "${runs[$index]%%|*}: the flock stands still ($moved pixels changed in 10 s)"
            else
                unmoved+=("$index")
            fi
        done
        still=("${unmoved[@]}")
    done
    kill "${pids[@]}"
    wait "${pids[@]}" 2>/dev/null || true
}
for ((start = 0; start < ${#runs[@]}; start += 30)); do
    end=$((start + 29))
    [ $end -lt ${#runs[@]} ] || end=$((${#runs[@]} - 1))
    check_batch "$start" "$end"
done
echo "every position of every control gives a moving flock: passed"
