#!/usr/bin/env bash
# The install rules put the saver where Debian's XScreenSaver hacks live, its settings beside
# theirs, its man page in section 6, the licence where Debian keeps a package's copyright and
# the step that adds it to a user's list on the PATH. Its name is one that no command or man page
# of the system has, so that `man flocksaver` and the settings page's Documentation button find
# ours; the settings file and the man page carry it.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
target=$(mktemp -d)
trap 'rm -rf "$target"' EXIT
cmake --install "$build" --prefix "$target/usr" >/dev/null
name=flocksaver
expected="usr/bin/$name-add-to-list
usr/libexec/xscreensaver/$name
usr/share/doc/$name/README.Debian
usr/share/doc/$name/copyright
usr/share/man/man1/$name-add-to-list.1
usr/share/man/man6/$name.6
usr/share/xscreensaver/config/$name.xml"
installed=$(cd "$target" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
[ "$installed" = "$expected" ] || fail "installed $installed"
[ -x "$target/usr/libexec/xscreensaver/$name" ] || fail "the saver is not executable"
[ -x "$target/usr/bin/$name-add-to-list" ] || fail "the step to the list is not executable"
grep -q "<screensaver name=\"$name\"" "$target/usr/share/xscreensaver/config/$name.xml" ||
    fail "the settings file names another program"
head -n 1 "$target/usr/share/man/man6/$name.6" | grep -q "^\.TH FLOCKSAVER 6 " ||
    fail "the man page is titled $(head -n 1 "$target/usr/share/man/man6/$name.6")"
# The system's man pages of that name, if a package of ours put one there, are in section 6.
others=$(man -aw "$name" 2>/dev/null | grep -v '/man6/' || true)
[ -z "$others" ] || fail "the system has other man pages named $name: $others"
[ "$(MANPATH="$target/usr/share/man" man -w "$name")" = "$target/usr/share/man/man6/$name.6" ] ||
    fail "man does not find ours"
echo "installed: $(tr '\n' ' ' <<<"$installed")"
