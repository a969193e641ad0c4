#!/usr/bin/env bash
# Installs what is missing, builds, and starts the launcher in the delivered folder.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANEL_TESTS=OFF -DORVANEL_BENCHMARKS=OFF
cmake --build build
cd build
if [ -x ./Tarnolt ]; then exec ./Tarnolt; else exec ./Arxius_models/Vimbel; fi
