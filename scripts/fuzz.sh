#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan and UBSan) in build-fuzz and runs each for a
# bounded time, in the C locale and in the users' Catalan locale, all runs at once. A crash, a
# sanitizer report, a broken property or a locale that is not installed fails. The committed
# seeds stay as they are: the runs grow corpora of their own in a temporary folder.
# Usage: scripts/fuzz.sh [seconds per run, default 30]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
cmake --build build-fuzz -j 6
work=$(mktemp -d)
chmod 700 "$work"
trap 'rm -rf "$work"' EXIT
targets=(calibration protocol table)
# A target must refuse a locale that is not installed, or a missing Catalan locale would make
# its Catalan run a second C run.
for target in "${targets[@]}"; do
  if (cd "$work" && LANG=xx_XX.UTF-8 LC_ALL=xx_XX.UTF-8 \
        "$OLDPWD/build-fuzz/${target}_fuzz" -runs=0 >"$work/no-locale.log" 2>&1); then
    echo "fuzz ${target}: ran in the locale xx_XX.UTF-8, which is not installed" >&2
    exit 1
  fi
done
pids=()
runs=()
for target in "${targets[@]}"; do
  for locale in C ca_ES.UTF-8; do
    run=$work/$target-$locale
    mkdir -p "$run/corpus" "$run/tmp"
    runs+=("$run")
    (cd "$run" && TMPDIR=$run/tmp LANG=$locale LC_ALL=$locale \
       UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
       "$OLDPWD/build-fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 \
       -rss_limit_mb=2048 -artifact_prefix="$run/" "$run/corpus" "$OLDPWD/fuzz/corpus/$target" \
       >"$run/log" 2>&1) &
    pids+=($!)
  done
done
failed=0
for i in "${!pids[@]}"; do
  run=${runs[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz $(basename "$run"): $(grep -Eo 'Done [0-9]+ runs' "$run/log" | grep -Eo '[0-9]+') inputs, no fault"
  else
    failed=1
    echo "fuzz $(basename "$run"): FAILED" >&2
    tail -40 "$run/log" >&2
    for artifact in "$run"/crash-* "$run"/leak-* "$run"/timeout-* "$run"/oom-*; do
      [ -e "$artifact" ] || continue
      mkdir -p build-fuzz/artifacts
      cp "$artifact" build-fuzz/artifacts/
      echo "input kept in build-fuzz/artifacts/$(basename "$artifact")" >&2
    done
  fi
done
exit $failed
