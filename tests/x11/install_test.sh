#!/usr/bin/env bash
# The install rules put the saver where Debian's XScreenSaver hacks live, its settings beside
# theirs, its man page in section 6 and the licence where Debian keeps a package's copyright.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
target=$(mktemp -d)
trap 'rm -rf "$target"' EXIT
cmake --install "$build" --prefix "$target/usr" >/dev/null
expected="usr/libexec/xscreensaver/flock
usr/share/doc/flocksaver/copyright
usr/share/man/man6/flock.6
usr/share/xscreensaver/config/flock.xml"
installed=$(cd "$target" && find . -type f | sed 's|^\./||' | sort)
if [ "$installed" != "$expected" ]; then
    echo "FAILED: installed" >&2
    echo "$installed" >&2
    exit 1
fi
[ -x "$target/usr/libexec/xscreensaver/flock" ] || { echo "FAILED: the saver is not executable" >&2; exit 1; }
echo "installed: $(echo $installed)"
