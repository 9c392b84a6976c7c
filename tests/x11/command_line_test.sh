#!/usr/bin/env bash
# Command lines the saver cannot use, and windows it cannot draw on: one clear line on standard
# error, the exit code, and no crash.
# Usage: command_line_test.sh SAVER SETTINGS_XML TEST_WINDOW
. "$(dirname "$0")/lib.sh"
saver=$1 settings=$2 test_window=$3

start_private_display 320x240
printf 'short' >"$work/cut-header.cfg"
printf 'flock\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0' >"$work/cut-record.cfg"
head -c 30 /dev/zero >>"$work/cut-record.cfg"

# name | expected exit code | text the message holds | arguments...
cases=(
    "unknown option|2|unknown option \"--speed\"|--speed 3"
    "bare word|2|unknown option \"fast\"|fast"
    "missing value|2|--total-number needs a value|--total-number"
    "text after an integer|2|--total-number takes a whole number|--total-number 50x"
    "integer beyond int32|2|--panic-number takes a whole number|--panic-number 3000000000"
    "point in an integer|2|--crowd-number takes a whole number|--crowd-number 6.5"
    "point alone|2|--visibility-range takes a decimal number|--visibility-range ."
    "comma decimal|2|--normal-speed takes a decimal number|--normal-speed 0,02"
    "decimal beyond double|2|--acceleration takes a decimal number|--acceleration 1e400"
    "exponent without digits|2|--deceleration takes a decimal number|--deceleration 1e"
    "infinity as text|2|--panic-speed takes a decimal number|--panic-speed inf"
    "leading blank in an integer|2|--total-number takes a whole number|--total-number@ 5"
    "leading blank in a decimal|2|--visibility-range takes a decimal number|--visibility-range@ 0.07"
    "leading tab in a percent|2|--acceleration-percent takes a decimal number|--acceleration-percent@	150"
    "trailing blank|2|--crowd-number takes a whole number|--crowd-number@6 "
    "percent as a word|2|--rotation-speed-percent takes a decimal number|--rotation-speed-percent@half"
    "geometry that is none|2|-geometry takes WIDTHxHEIGHT|-geometry@big"
    "geometry as typed with two dashes|2|flocksaver: --geometry takes WIDTHxHEIGHT|--geometry@big"
    "geometry without a size|2|-geometry takes WIDTHxHEIGHT|-geometry@0x0"
    "geometry beyond 16 bits|2|--geometry takes sizes and places of at most 32767, the most that X takes, not \"65536x65536\"|--geometry 65536x65536"
    "geometry one beyond X's most|2|--geometry takes sizes and places of at most 32767|--geometry 32768x100"
    "geometry beyond 32 bits|2|--geometry takes sizes and places of at most 32767|--geometry 4294967297x10"
    "place beyond X's most|2|-geometry takes sizes and places of at most 32767|-geometry 100x100+40000+0"
    "unknown visual|2|-visual takes default, best, mono, gray, color, a visual class such as TrueColor or a visual id, not \"bogus\"|-visual bogus"
    "sets listed without a file|2|--list-sets lists the sets of the file that --config reads|--list-sets"
    "config on a directory|2|\"$work\" is a directory, not a configuration file|--config $work"
    "config on a device|2|\"/dev/zero\" is no regular file, so no configuration file|--config /dev/zero --set X"
    "delay as typed with one dash|2|flocksaver: -delay takes microseconds|-delay x"
    "display without its name|2|-display needs a value|-display"
    "visual without its value|2|-visual needs a value|-visual"
    "xrm without its value|2|-xrm needs a value|-xrm"
    "negative delay|2|--delay takes microseconds|--delay -5"
    "window id not a number|2|--window-id takes a window id|--window-id 0xZZ"
    "window id zero|2|--window-id takes a window id|--window-id 0"
    "set without config|2|--set names a set|--set demo"
    "missing file|2|cannot open the configuration file|--config $work/none.cfg"
    "cut header|2|ends within its 20-byte header|--config $work/cut-header.cfg"
    "cut record|2|is damaged: it ends within a record|--config $work/cut-record.cfg --set other"
    "window that is none|1|there is no window 0x1ffffff0 on the display|--window-id 0x1ffffff0"
    "display that is none|1|cannot open the display \":9998\"|-display :9998"
)
# Arguments are split at blanks, or at @ where one holds a blank of its own.
for row in "${cases[@]}"; do
    IFS='|' read -r name expected_code expected_text arguments <<<"$row"
    if [[ $arguments == *@* ]]; then
        IFS=@ read -r -a argv <<<"$(printf '%b' "$arguments")"
    else
        read -r -a argv <<<"$arguments"
    fi
    code=0
    # A command line taken by mistake would start a run; the time limit ends it.
    timeout 5 "$saver" "${argv[@]}" >"$work/out" 2>"$work/err" || code=$?
    lines=$(wc -l <"$work/err")
    [ "$code" -eq "$expected_code" ] || fail "$name: exit code $code, not $expected_code ($(cat "$work/err"))"
    [ "$lines" -eq 1 ] || fail "$name: $lines lines on standard error: $(cat "$work/err")"
    { grep -q '^flocksaver: ' "$work/err" && grep -qF -- "$expected_text" "$work/err"; } ||
        fail "$name: said \"$(cat "$work/err")\""
    echo "$name: $(cat "$work/err")"
done

# Set names as a Windows user saved them, in Windows-1252, typed and listed in the locale's
# encoding: UTF-8, and ISO-8859-1 in a locale made for the test.
python3 - "$work/names.cfg" <<'NAMES'
import struct, sys
def field(name):
    return name.encode("cp1252").ljust(20, b"\0")
records = b"".join(field(name) + struct.pack("<f3i6fi", 0.07, 3, 5, 6, *[0.002] * 6, count)
                   for name, count in (("calm", 7), ("Été", 11), ("Schöner Schwarm", 13)))
open(sys.argv[1], "wb").write(field("Schöner Schwarm") + records)
NAMES
mkdir "$work/locales"
localedef -i de_DE -f ISO-8859-1 "$work/locales/de_DE.ISO-8859-1" 2>/dev/null ||
    fail "localedef could not make an ISO-8859-1 locale"
in_utf8() { LC_ALL=C.UTF-8 "$saver" --config "$work/names.cfg" "$@"; }
in_latin1() { LOCPATH=$work/locales LC_ALL=de_DE.ISO-8859-1 "$saver" --config "$work/names.cfg" "$@"; }
in_utf8 --list-sets >"$work/listed" || fail "--list-sets failed: $(cat "$work/listed")"
printf '  calm\n  Été\n* Schöner Schwarm\n' | cmp -s - "$work/listed" ||
    fail "--list-sets in UTF-8 gave: $(od -c "$work/listed")"
in_latin1 --list-sets >"$work/listed" || fail "--list-sets in ISO-8859-1 failed"
printf '  calm\n  \311t\351\n* Sch\366ner Schwarm\n' | cmp -s - "$work/listed" ||
    fail "--list-sets in ISO-8859-1 gave: $(od -c "$work/listed")"
# locale | name typed | exit code | the message, for a name refused
names=(
    "utf8|Été|0|"
    "utf8|Schöner Schwarm|0|"
    "latin1|$(printf '\311t\351')|0|"
    "utf8|ÉTÉ|2|holds no set named \"ÉTÉ\""
    "utf8|$(printf '\311t\351')|2|: the name cannot be put from the locale's encoding into Windows-1252"
    "utf8|夏|2|--set \"夏\": the name cannot be put from the locale's encoding into Windows-1252"
)
for row in "${names[@]}"; do
    IFS='|' read -r locale name expected_code expected <<<"$row"
    code=0
    "in_$locale" --set "$name" --help >"$work/out" 2>"$work/err" || code=$?
    [ "$code" -eq "$expected_code" ] || fail "--set $name in $locale: exit code $code, $(cat "$work/err")"
    if [ "$code" -ne 0 ]; then
        grep -qF -- "$expected" "$work/err" || fail "--set $name in $locale said: $(cat "$work/err")"
    fi
    echo "--set in $locale, exit code $code: $(cat "$work/err")"
done
code=0
LC_ALL=C "$saver" --config "$work/names.cfg" --list-sets >"$work/listed" 2>"$work/err" || code=$?
{ [ "$code" -eq 1 ] && [ "$(cat "$work/listed")" = "  calm" ] &&
    [ "$(grep -c 'cannot show' "$work/err")" -eq 2 ] &&
    grep -qF 'set 2 of' "$work/err" && grep -qF 'set 3 of' "$work/err"; } ||
    fail "--list-sets in the C locale: exit code $code, $(cat "$work/listed" "$work/err")"
echo "--list-sets in the C locale: $(head -n 1 "$work/err")"

# A window that takes input and shows nothing.
make_test_window "$test_window" 100 80 0 0 input-only
code=0
timeout 5 "$saver" --window-id "$window" >"$work/out" 2>"$work/err" || code=$?
{ [ "$code" -eq 1 ] &&
    grep -qFx "flocksaver: window $window is an InputOnly window, which shows nothing" \
        "$work/err"; } || fail "an InputOnly window: exit code $code, $(cat "$work/err")"
echo "InputOnly window: $(cat "$work/err")"
destroy_test_window

# XScreenSaver's variable naming no window, or a window that is none.
for value in "not-a-window" "0x1ffffff0"; do
    code=0
    XSCREENSAVER_WINDOW=$value "$saver" --root >"$work/out" 2>"$work/err" || code=$?
    [ "$code" -eq 1 ] || fail "XSCREENSAVER_WINDOW=$value: exit code $code"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "XSCREENSAVER_WINDOW=$value: $(cat "$work/err")"
    echo "XSCREENSAVER_WINDOW=$value: $(cat "$work/err")"
done

# No display at all.
code=0
DISPLAY=:9999 "$saver" >"$work/out" 2>"$work/err" || code=$?
{ [ "$code" -eq 1 ] && grep -qF 'flocksaver: cannot open the display ":9999"' "$work/err"; } ||
    fail "without a display: exit code $code, $(cat "$work/err")"

# The usage text names every option of the parameter set.
"$saver" --help >"$work/help" || fail "--help failed"
for option in total-number panic-number crowd-number considered-number visibility-range \
    rotation-speed normal-speed crowd-speed panic-speed acceleration deceleration; do
    grep -q -- "--$option" "$work/help" || fail "--help does not name --$option"
done
# XScreenSaver's settings hand each control's value to its option: the program takes every
# option of the settings file at both ends of its range, and a parameter's default there is
# the program's own.
python3 - "$settings" >"$work/controls" <<'CONTROLS'
import sys, xml.dom.minidom
for number in xml.dom.minidom.parse(sys.argv[1]).getElementsByTagName("number"):
    print(number.getAttribute("arg").split()[0], *(number.getAttribute(a) for a in ("low", "high", "default")))
CONTROLS
[ "$(wc -l <"$work/controls")" -eq 12 ] || fail "the settings have not the 12 numbers: $(cat "$work/controls")"
while read -r option low high default; do
    for value in "$low" "$high" "$default"; do
        "$saver" "$option" "$value" --help >/dev/null 2>"$work/err" ||
            fail "the settings' $option $value is refused: $(cat "$work/err")"
    done
    [ "$option" = --delay ] && continue
    shown=$(awk -v o="$option" '$1 == o { sub(/.*\(default /, ""); sub(/\)$/, ""); print }' \
        "$work/help")
    awk -v a="$shown" -v b="$default" 'BEGIN { exit !(a + 0 == b + 0) }' ||
        fail "the settings' default of $option is $default, the program's $shown"
done <"$work/controls"
grep -q 'arg-set="--fps"' "$settings" || fail "the settings have no frame rate switch"
# Every option the settings hand over is one that --help lists, and the description, which the
# settings page wraps wherever a word may break, holds no option that it could split.
python3 - "$settings" "$work/help" <<'OPTIONS' || fail "the settings and the options differ"
import re, sys, xml.dom.minidom
page = xml.dom.minidom.parse(sys.argv[1])
listed = set(re.findall(r"^  (--[a-z-]+)", open(sys.argv[2]).read(), re.M))
given = [e.getAttribute(a).split()[0] for a in ("arg", "arg-set", "arg-unset")
         for tag in ("command", "number", "boolean") for e in page.getElementsByTagName(tag)
         if e.getAttribute(a)]
unknown = [option for option in given if option not in listed]
description = page.getElementsByTagName("_description")[0].firstChild.data
split = re.findall(r"(?<!\w)-{1,2}\w[\w-]*", description)
if unknown or split or len(given) < 14:
    sys.exit(f"options not in --help: {unknown}; options in the description: {split}; {given}")
OPTIONS
echo "command lines: passed"
