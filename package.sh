#!/usr/bin/env bash
# Builds the Debian package in build-package/ with Debian's hardening flags and prints its path.
# Usage: ./package.sh   (then: sudo apt-get install ./build-package/orvanel_*.deb)
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh package
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CXXFLAGS="$CXXFLAGS $CPPFLAGS"
# The package always has the guides' own window.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANEL_TESTS=OFF \
      -DORVANEL_BENCHMARKS=OFF -DORVANEL_GUIDE_WINDOW=ON
cmake --build build-package -j "${ORVANEL_JOBS:-$(nproc)}"
rm -f build-package/orvanel_*.deb
(cd build-package && cpack -G DEB >/dev/null)
ls build-package/orvanel_*.deb
