#!/usr/bin/env bash
# Starts the lab under a virtual X server, waits until two measuring intervals have passed,
# and saves a screenshot of the screen to docs/lab.png (or the path given).
# Usage: scripts/screenshot-lab.sh [build-dir] [output.png]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-docs/lab.png}")
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
cd "$build"
XDG_RUNTIME_DIR=$runtime xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "
  ./Arxius_models/Vimbel & lab=\$!
  sleep 23
  import -window root '$out'
  kill \$lab"
echo "saved $out"
