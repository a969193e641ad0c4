#!/usr/bin/env bash
# CPU of the lab at a particle count and motion clock, under a virtual X server with openbox:
# the share of one core that the lab process and its X server used over 30 s, from /proc, after
# a warm-up, and the temperatures it measured. Several builds given at once run side by side, one display
# each, so they share the same load of the machine.
# Usage: scripts/measure-lab-cpu.sh FIRST_DISPLAY CLOCK_MS FIFTIES_MORE LAB_LOAD...
#   e.g. scripts/measure-lab-cpu.sh 115 20 1 build/bench/lab_load  (393 particles at 20 ms)
set -euo pipefail
first=$1 clock=$2 more=$3
shift 3
runtime=$(mktemp -d)
chmod 700 "$runtime"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$runtime"' EXIT
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
display=$first
labs=()
servers=()
for lab in "$@"; do
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & servers+=($!) pids+=($!)
  sleep 1
  DISPLAY=":$display" openbox >/dev/null 2>&1 & pids+=($!)
  sleep 1
  DISPLAY=":$display" XDG_RUNTIME_DIR=$runtime TMPDIR=$runtime "$lab" "$more" "$clock" 60 \
    >"$runtime/out-$display" 2>/dev/null & labs+=($!) pids+=($!)
  display=$((display + 10))
done
sleep 10
start=() serverStart=()
for k in "${!labs[@]}"; do
  start+=("$(cpu "${labs[$k]}")") serverStart+=("$(cpu "${servers[$k]}")")
done
sleep 30
used=() serverUsed=()
for k in "${!labs[@]}"; do
  used+=($(( $(cpu "${labs[$k]}") - ${start[$k]} )))
  serverUsed+=($(( $(cpu "${servers[$k]}") - ${serverStart[$k]} )))
done
share() { awk -v u="$1" -v t="$ticks" 'BEGIN {printf "%.1f", 100 * u / t / 30}'; }
display=$first
for k in "${!labs[@]}"; do
  wait "${labs[$k]}" || true
  echo "$1: CPU $(share "${used[$k]}") % of a core, X server $(share "${serverUsed[$k]}") %;" \
    $(tr '\n' ' ' <"$runtime/out-$display")
  display=$((display + 10))
  shift
done
