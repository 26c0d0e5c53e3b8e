#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests with the
# address and undefined-behaviour sanitizers, and runs every test; the
# window tests run under Xvfb.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh" program tests
build="$here/build-test"
# A warning of the compiler in the program's own sources fails the build,
# here and in the run command's Release build below (VAD_WERROR).
export VAD_WERROR=ON
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVAD_SANITIZE=ON -DVAD_TESTS=ON -DVAD_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
# Every header, library and program the build and the tests use must come
# from a package of scripts/packages.txt.
bash "$here/scripts/check-deps.sh" "$build"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
# A private X server for the window tests; -displayfd lets the server pick
# a free display number itself, so runs side by side never share one.
xdir="$(mktemp -d)"
Xvfb -displayfd 1 -screen 0 1920x1200x24 -nolisten tcp > "$xdir/display" 2> "$xdir/xvfb.log" &
xpid=$!
trap 'kill "$xpid" 2>/dev/null || true; rm -rf "$xdir"' EXIT
for _ in $(seq 1 100); do
  [ -s "$xdir/display" ] && break
  sleep 0.1
done
if [ ! -s "$xdir/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$xdir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$xdir/display")"
# The run command of the README, scripts/run.sh, as a user starts it: its
# install step, its Release build into build/, a fresh working folder made
# from data/, the main window on this X server, closed again; once more with
# a job file to open.
"$build/tests/app/run_command_check"
# The run command installs the [program] packages only: its Release build
# must have needed nothing else.
bash "$here/scripts/check-deps.sh" --program "$here/build"
ctest --output-on-failure -j"$(nproc)" "$@"
