#!/usr/bin/env bash
# Runs a Windows program under Wine in the given locale, which sets its ANSI code page, with
# UTF-8 file names; the locale is built beside the test, so the machine need not have it.
# Usage: with_locale.sh LOCALE WINE_RUN PROGRAM [ARGUMENTS...]
set -euo pipefail
locale=$1
shift
locales=$(mktemp -d)
trap 'rm -rf "$locales"' EXIT
localedef -i "$locale" -f UTF-8 "$locales/$locale.UTF-8"
LOCPATH=$locales LC_ALL=$locale.UTF-8 "$@"
