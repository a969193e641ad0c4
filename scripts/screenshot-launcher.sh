#!/usr/bin/env bash
# Screenshots of the launcher under a private X server: the calibration window while its row of
# squares grows (docs/launcher-calibration.png) and the menu window with the panel "Sobre aquest
# treball" open (docs/launcher-menu.png). Usage: scripts/screenshot-launcher.sh [display] [build]
set -euo pipefail
cd "$(dirname "$0")/.."
display=${1:-:61}
build=$(cd "${2:-build}" && pwd)
out=$(pwd)/docs
mkdir -p "$out"
work=$(mktemp -d)
chmod 700 "$work"
xvfb=""
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

cd "$build"
DISPLAY=$display XDG_RUNTIME_DIR=$work TMPDIR=$work ./Tarnolt &
app=$!
sleep 4
DISPLAY=$display import -window root "$out/launcher-calibration.png"

# The menu window appears once the calibration file is written.
for _ in $(seq 600); do [ -s "$work/Optim_boles.txt" ] && break; sleep 0.2; done
sleep 2
# Open "Sobre aquest treball....", the last item of the menu bar (its place at this screen
# size, where the layout scale is 1.125), then rest the mouse on the lab title, which borders it.
DISPLAY=$display xdotool mousemove 355 8 click 1
sleep 0.5
DISPLAY=$display xdotool mousemove 230 195 sleep 0.2 mousemove 240 200
sleep 1
DISPLAY=$display import -window root "$out/launcher-menu.png"
