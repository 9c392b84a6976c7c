#!/usr/bin/env bash
# The Debian package of the X11 saver, as a Debian user gets it: named and versioned as the
# project declares, its dependencies worked out from the binary, no lintian error, and once
# unpacked into a scratch root, every file where Debian's hacks keep theirs and a program there
# that tells the same version and draws the flock.
# Usage: debian_package_test.sh BUILD_DIR SOURCE_DIR PROGRAM_NAME
# shellcheck source=../x11/lib.sh
. "$(dirname "$0")/../x11/lib.sh"
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
build=$1 source=$2 program=$3
version=$(declared_version "$source")
architecture=$(dpkg --print-architecture)

package=$(pack_tree "$build" "$work/packages")
[ "$(basename "$package")" = "flocksaver_${version}_${architecture}.deb" ] ||
    fail "the package is named $(basename "$package")"

# field | expected value ("~" before it: the field holds it)
fields=(
    "Package|flocksaver"
    "Version|$version"
    "Architecture|$architecture"
    "Section|x11"
    "Priority|optional"
    "Depends|~libx11-6"
    "Depends|~libc6 (>= "
    "Suggests|xscreensaver"
)
for row in "${fields[@]}"; do
    IFS='|' read -r field expected <<<"$row"
    value=$(dpkg-deb --field "$package" "$field")
    if [ "${expected:0:1}" = "~" ]; then
        [[ $value == *"${expected:1}"* ]] || fail "$field is \"$value\", without \"${expected:1}\""
    else
        [ "$value" = "$expected" ] || fail "$field is \"$value\", not \"$expected\""
    fi
done
# A synopsis that says what it is for, over a description of some lines, as Debian's hacks have.
description=$(dpkg-deb --field "$package" Description)
[[ $(head -n 1 <<<"$description") == *XScreenSaver* ]] || fail "the synopsis is: $description"
[ "$(wc -l <<<"$description")" -ge 4 ] || fail "the description is: $description"
# Installing the package alone shows Flock to no one: the description ends with the step.
{ [[ $(tail -n 1 <<<"$description") == *"(see README.Debian)." ]] &&
    [[ $(tail -n 2 <<<"$description") == *"runs flocksaver-add-to-list once"* ]]; } ||
    fail "the description does not end with the per-user step: $description"
echo "fields: $(dpkg-deb --field "$package" Package Version Depends | tr '\n' ' ')"

# Every tag down to the pedantic ones, but the one that Debian's compiler flags answer: this tree
# is built with the project's own, the package command with those of dpkg-buildflags.
lintian -I --pedantic "$package" 2>/dev/null | grep -v ' hardening-no-fortify-functions ' \
    >"$work/lintian" || true
[ ! -s "$work/lintian" ] || fail "lintian: $(cat "$work/lintian")"
echo "lintian -I --pedantic: no tag"

scratch=$work/root
dpkg -x "$package" "$scratch"
expected="usr/bin/$program-add-to-list
usr/libexec/xscreensaver/$program
usr/share/doc/flocksaver/README.Debian
usr/share/doc/flocksaver/changelog.gz
usr/share/doc/flocksaver/copyright
usr/share/man/man1/$program-add-to-list.1.gz
usr/share/man/man6/$program.6.gz
usr/share/xscreensaver/config/$program.xml"
unpacked=$(cd "$scratch" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$unpacked" = "$expected" ] || fail "the package holds: $unpacked"
grep -q '^    flocksaver-add-to-list$' "$scratch/usr/share/doc/flocksaver/README.Debian" ||
    fail "README.Debian does not give the step: $(cat "$scratch/usr/share/doc/flocksaver/README.Debian")"
cmp -s "$scratch/usr/share/doc/flocksaver/copyright" "$source/LICENSE" ||
    fail "the copyright file is not the licence"
# .TH title section date source manual: the source names the program's version.
header=$(zcat "$scratch/usr/share/man/man6/$program.6.gz" | grep -m 1 '^\.TH')
[[ $header =~ ^\.TH\ [^\ ]+\ 6\ \"[^\"]*\"\ \"[^\"]*\ "$version"\" ]] ||
    fail "the man page's header is $header"
zcat "$scratch/usr/share/doc/flocksaver/changelog.gz" | head -n 1 | grep -qF "flocksaver ($version)" ||
    fail "the changelog starts: $(zcat "$scratch/usr/share/doc/flocksaver/changelog.gz" | head -n 1)"

saver=$scratch/usr/libexec/xscreensaver/$program
told=$("$saver" --version)
[ "$told" = "$program $version" ] || fail "--version says \"$told\""
echo "installed program: $told; man page: $header"

start_private_display 640x480
start_program saver "$saver" --root
sleep 1.5
kill -0 "$pid" 2>/dev/null || fail "the installed saver ended: $(cat "$work/saver.err")"
expect_moving_flock_on_root "the root window" "the installed saver's creatures did not move"
echo "debian package: passed"
