#!/usr/bin/env bash
# Renders the programs' icon from its SVG into the PNG sizes of the hicolor theme. The PNGs are
# committed, so building needs no renderer; run this after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")"
svg=org.orvanel.Orvanel.svg
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "hicolor/${size}x${size}/apps/org.orvanel.Orvanel.png"
done
