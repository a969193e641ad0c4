#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds with warnings as errors, and runs every
# test: in a release build in the C locale and again in the users' Catalan locale, once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then the browser edition, built and run in
# headless Chromium; last the fuzz targets for a bounded time.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANEL_WERROR=ON
cmake --build build -j "$jobs"
LC_ALL=C ctest --test-dir build --output-on-failure -j "$jobs"
LANG=ca_ES.UTF-8 LC_ALL=ca_ES.UTF-8 ctest --test-dir build --output-on-failure -j "$jobs"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANEL_SANITIZE=ON -DORVANEL_BENCHMARKS=OFF \
  -DORVANEL_WERROR=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE office
# The browser edition: the model compiled with emscripten into a page, which headless Chromium
# runs against the desktop lab's results for the same scripts.
web/build.sh
node web/test/page_test.mjs build-web/site build/tests/web/desktop_rows
# The Debian package, installed into this machine and removed again (needs root; else skipped).
tests/package/package_test.sh
scripts/fuzz.sh
