#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need, when missing.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libfltk1.3-dev fluid libpolyclipping-dev
  libgtest-dev googletest
  xvfb xauth x11-utils libx11-dev
  libsvgpp-dev potrace
  libharfbuzz-bin fonts-dejavu-core
  python3-ezdxf python3-svgelements librecad-data
  linuxcnc-uspace
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
