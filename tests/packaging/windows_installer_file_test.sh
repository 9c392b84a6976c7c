#!/usr/bin/env bash
# The Windows installer that this tree's CPack makes beside the zip, checked as a file, as the
# package command checks the one that users get.
# Usage: windows_installer_file_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/test_steps.sh
. "$here/../support/test_steps.sh"
# shellcheck source=lib.sh
. "$here/lib.sh"
build=$(realpath "$1") source=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

zip=$(pack_tree "$build" "$work/packages")
installer=$work/packages/flock-$(declared_version "$source")-setup.exe
[ -f "$installer" ] || fail "no installer beside the zip: $(ls "$work/packages")"
"$here/windows_installer_check.sh" "$installer" "$zip" "$source" "$build/windows/res/flock.ico"
