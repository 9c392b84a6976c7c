#!/usr/bin/env bash
# The man page and --help, which the option table writes, tell the same: the synopsis keeps each
# option with its value on one line, every option that --help lists has its paragraph in the
# page, and the default --help prints for it is the one the paragraph writes.
# Usage: man_page_test.sh SAVER MAN_PAGE
set -euo pipefail
# shellcheck source=../support/test_steps.sh
. "$(dirname "$0")/../support/test_steps.sh"
saver=$1 page=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

MANWIDTH=80 man -l "$page" 2>/dev/null | col -b >"$work/page"
"$saver" --help >"$work/help"
grep -q -- '--help' "$work/page" || fail "the page does not tell of --help"
sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' "$work/page" >"$work/synopsis"
for group in '[--config file [--set name]]' '[--delay microseconds]' '[--display display]' \
    '[--fps | --no-fps]'; do
    grep -qF -- "$group" "$work/synopsis" || fail "the synopsis splits $group: $(cat "$work/synopsis")"
done
python3 - "$work/help" "$work/page" <<'CHECK'
import re, sys
help_text = open(sys.argv[1]).read()
page = open(sys.argv[2]).read().replace("\u2010", "-")
# Each paragraph of the page, and its tag: the lines at the indent of 7 above its text.
paragraphs = page.split("\n\n")
def tag(paragraph):
    lines = paragraph.strip("\n").split("\n")
    return " ".join(line for line in lines if re.match(r"^ {7}\S", line))
def names(option, text):
    return re.search(re.escape(option) + r"(?![\w-])", text) is not None
problems = []
listed = re.findall(r"^  (--[a-z-]+)(?: \S+)? +.*?(?: \(default ([^)]+)\))?$", help_text, re.M)
if len(listed) < 30:
    problems.append(f"--help lists only {len(listed)} options")
for option, default in listed:
    found = [p for p in paragraphs if names(option, tag(p)) and "SYNOPSIS" not in p]
    if not found:
        problems.append(f"{option} has no paragraph")
    elif default and not re.search(r"(?<![\w.])" + re.escape(default) + r"(?![\w])", found[0]):
        problems.append(f"{option}: --help says {default}, the page: {found[0].strip()[:160]}")
    else:
        print(f"{option}: a paragraph" + (f", default {default} in both" if default else ""))
for option in sorted(set(re.findall(r"\[(--[a-z-]+)", help_text.split("\n  --")[0]))):
    if not any(names(option, tag(p)) for p in paragraphs):
        problems.append(f"{option} of the usage has no paragraph")
if problems:
    print("FAILED:", *problems, sep="\n  ", file=sys.stderr)
    sys.exit(1)
CHECK
echo "the man page and --help agree: passed"
