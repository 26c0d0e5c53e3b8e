#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it in the user's
# working folder, made from the shipped default data on the first run.
# Later runs add newly shipped files but never overwrite the user's own.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build" -j"$(nproc)"
work="${VADADEDAV_HOME:-$HOME/.local/share/vadadedav}"
mkdir -p "$work"
cp -rn "$here/data/." "$work/"
cd "$work"
# Every growth of the heap on transparent huge pages where the system
# offers them (the program puts its first 120 MB there itself): large jobs
# and drawings then touch a few hundred pages instead of tens of thousands.
# A system without them ignores the setting.
export GLIBC_TUNABLES="${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1"
exec "$here/build/vadadedav" "$@"
