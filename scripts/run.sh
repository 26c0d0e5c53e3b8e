#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it in the user's
# working folder, made from the shipped default data on the first run.
# Later runs add newly shipped files but never overwrite the user's own.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh" program
build="$here/build"
# The build writes the path of the program it makes at each configure; the
# one of an earlier configure is removed first, so that only the program
# this build made is ever started.
rm -f "$build/program-path.txt"
# Warnings fail the build only where asked (the test command asks).
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVAD_WERROR="${VAD_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j"$(nproc)"
program="$(cat "$build/program-path.txt" 2>/dev/null || true)"
if [ -z "$program" ] || [ ! -x "$program" ]; then
  echo "run.sh: the build did not make the program${program:+ $program}" >&2
  exit 1
fi
# A job file named relative to the folder the command was given in is
# passed on with its whole path: the program starts in the working folder.
args=()
for a in "$@"; do
  [ "${a#/}" = "$a" ] && [ -f "$a" ] && a="$PWD/$a"
  args+=("$a")
done
work="${VADADEDAV_HOME:-$HOME/.local/share/vadadedav}"
mkdir -p "$work"
cp -rn "$here/data/." "$work/"
cd "$work"
# Every growth of the heap on transparent huge pages where the system
# offers them (the program puts its first 120 MB there itself): large jobs
# and drawings then touch a few hundred pages instead of tens of thousands.
# A system without them ignores the setting.
export GLIBC_TUNABLES="${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1"
exec "$program" "${args[@]}"
