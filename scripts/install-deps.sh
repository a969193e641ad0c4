#!/usr/bin/env bash
# Installs from Debian's packages whatever building, running, packaging and testing need.
# Usage: scripts/install-deps.sh [run|package|test]
set -euo pipefail
what=${1:-test}
packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6charts6 qt6-translations-l10n
          libgl-dev fonts-liberation fonts-dejavu-core libxkbcommon-x11-0 libxcb-cursor0 xdg-utils
          libreoffice-calc libreoffice-writer libreoffice-impress libreoffice-dev qpdfview
          hunspell-ca libzip-dev pkg-config)
if [ "$what" = package ] || [ "$what" = test ]; then
  packages+=(dpkg-dev file)
fi
if [ "$what" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth imagemagick poppler-utils
             python3 python3-uno xdotool xclip lintian desktop-file-utils appstream librsvg2-bin
             x11-utils openbox locales clang libclang-rt-14-dev llvm clang-format
             emscripten chromium nodejs)
  # The browser edition's tests drive Chromium from Node; a Node.js that carries its own npm
  # stands for Debian's.
  command -v npm > /dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}"
fi
# Without a desktop of its own to choose, the file opener takes the first program that names
# PDF, LibreOffice Draw, which opens the guides as drawings to edit. The user who runs the
# programs gets the viewer instead, unless they chose a program for PDF themselves.
mimeapps=${XDG_CONFIG_HOME:-$HOME/.config}/mimeapps.list
if [ "$what" = run ] && ! grep -qs '^application/pdf=' "$mimeapps" &&
   [ "$(xdg-mime query default application/pdf 2>/dev/null)" = libreoffice-draw.desktop ]; then
  xdg-mime default qpdfview.desktop application/pdf
fi
# The tests also run in the users' own locale, whose decimal mark is a comma.
if [ "$what" = test ] && ! locale -a 2>/dev/null | grep -qix 'ca_ES\.utf-\?8'; then
  $sudo localedef -i ca_ES -f UTF-8 ca_ES.UTF-8
fi
# The browser edition's npm packages, as the lockfile pins them, when they are missing or older.
web=$(cd "$(dirname "$0")/../web" && pwd)
if [ "$what" = test ] &&
   { [ ! -f "$web/node_modules/.package-lock.json" ] ||
     [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; }; then
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
fi
