#!/usr/bin/env bash
# Runs a copy of a Windows program from a fresh folder of the given name under Wine, with
# SAVER_TEST_FOLDER set so that the tests of that folder run.
# Usage: from_folder.sh FOLDER_NAME WINE_RUN PROGRAM [ARGUMENTS...]
set -euo pipefail
name=$1
wine_run=$2
program=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/$name"
cp "$program" "$work/$name/"
SAVER_TEST_FOLDER=1 "$wine_run" "$work/$name/$(basename "$program")" "$@"
