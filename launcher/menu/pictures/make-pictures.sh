#!/usr/bin/env bash
# Renders the menu window's pictures that are compiled into the launcher: the rippled water
# background (1134 x 850) and the gloved hand pointing left (32 x 32 and 16 x 16, 16 colours),
# which is the window's icon and the pointer over the lab title. Needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Water: smoothed noise, stretched sideways into ripples, lit from the upper left.
convert -seed 11 -size 160x200 xc: +noise Random -colorspace gray -blur 0x1 \
  -resize 1134x850\! -blur 0x5 \( +clone -shade 110x35 -auto-level \) -delete 0 \
  -sigmoidal-contrast 3x50% +level-colors '#80d6d0','#f4fffd' -depth 8 \
  -define png:exclude-chunks=date,time -define png:compression-level=9 fons.png

# Hand: drawn at eight times the size, then reduced with a hard alpha edge.
convert -size 256x256 xc:none -stroke black -strokewidth 9 \
  -fill white -draw "roundrectangle 100,60 196,196 34,34" \
  -draw "roundrectangle 78,112 156,142 15,15" \
  -draw "roundrectangle 84,142 156,170 14,14" \
  -draw "roundrectangle 94,170 156,198 14,14" \
  -draw "roundrectangle 10,66 160,110 22,22" \
  -draw "roundrectangle 118,38 176,80 20,20" \
  -fill '#00E5EE' -draw "rectangle 188,44 246,212" \
  -stroke '#008B9E' -strokewidth 8 -draw "line 204,56 204,200" -draw "line 226,56 226,200" \
  -stroke black -strokewidth 9 -fill none -draw "rectangle 188,44 246,212" \
  "$tmp/hand.png"
for size in 32 16; do
  convert "$tmp/hand.png" -filter box -resize ${size}x${size} -channel A -threshold 45% +channel \
    -background none -colors 16 -define png:exclude-chunks=date,time PNG8:ma$size.png
done
