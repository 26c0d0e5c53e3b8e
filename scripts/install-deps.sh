#!/usr/bin/env bash
# Installs the Debian packages of the named sections of scripts/packages.txt
# that are missing: install-deps.sh program (what the run command needs) or
# install-deps.sh program tests (what the test command needs).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
packages="$(bash "$here/package-list.sh" "$@")"
missing=()
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
