#!/usr/bin/env bash
# Prints the packages of the named sections of scripts/packages.txt, one a
# line: package-list.sh program  or  package-list.sh program tests.
# An unknown section name is an error, so a misspelt one never installs or
# allows nothing without a word.
set -euo pipefail
list="$(cd "$(dirname "$0")" && pwd)/packages.txt"
[ $# -gt 0 ] || { echo "package-list.sh: name a section: program, tests" >&2; exit 2; }
for want in "$@"; do
  grep -qx "\[$want\]" "$list" || { echo "package-list.sh: no section [$want] in $list" >&2; exit 2; }
done
sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$list" |
  awk -v want=" $* " '/^\[.*\]$/ { section = substr($0, 2, length($0) - 2); next }
                      index(want, " " section " ") { print }'
