#!/usr/bin/env bash
# The speed distribution window after 30 s of real elastic collisions, as a user gets there:
# the lab with 343 particles under a virtual X server and a window manager, "Xocs elàstics
# reals" and "Distribució de velocitats" chosen from the keyboard. Saves docs/velocitats.png
# (or the path given). Usage: scripts/screenshot-velocitats.sh [build-dir] [output.png]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-docs/velocitats.png}")
display="${DISPLAY_NUMBER:-:93}"
runtime=$(mktemp -d)
chmod 700 "$runtime"
printf ' .07\r\n 343\r\n' > "$runtime/Optim_boles.txt"
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $lab $wm $xvfb 2>/dev/null || true; rm -rf "$runtime"' EXIT
sleep 1
export DISPLAY="$display" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
cd "$build"
./Arxius_models/Vimbel & lab=$!
sleep 4
# "&Eines", up to its last item "Xocs elàstics reals"; "&Finestra", up past the live graphs.
xdotool key alt+e Up Return
sleep 1
xdotool key alt+f Up Up Return
sleep 30
import -window root "$out"
echo "saved $out"
