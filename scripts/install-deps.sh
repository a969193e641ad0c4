#!/usr/bin/env bash
# Installs from Debian's packages whatever building, running and testing need.
# Usage: scripts/install-deps.sh [run|test]
set -euo pipefail
what=${1:-test}
packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev
          fonts-liberation fonts-dejavu-core libxkbcommon-x11-0 libxcb-cursor0 xdg-utils
          libreoffice-calc libreoffice-writer libreoffice-impress libreoffice-dev)
if [ "$what" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth imagemagick poppler-utils
             python3 python3-uno xdotool)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}"
