#!/bin/sh
# Screenshot of a frozen gas with one marked particle and its velocity read-out, taken under
# Xvfb: writes docs/lab-frozen.png. Run after a build (cmake --build build).
set -eu
cd "$(dirname "$0")/.."
display="${DISPLAY_NUMBER:-:91}"
program=build/tests/tools/screenshot_frozen
[ -x "$program" ] || { echo "build first: $program is missing" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
mkdir -p docs
DISPLAY="$display" QT_QPA_PLATFORM=xcb "$program" docs/lab-frozen.png
echo "wrote docs/lab-frozen.png"
