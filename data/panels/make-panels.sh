#!/usr/bin/env bash
# Renders the two information panels of the launcher's menu window into Arxius_models, at the
# three layout scales. Each picture fills its panel's area at 15 twips a pixel:
#   SobreAquestTreball: 6015 x 9015 twips at scale 1;  Recomana: 4455 x 9200 twips.
# One master per panel is drawn at twice the base size and reduced to each scale, so the three
# pictures show the same layout. The lower edge stays plain where the window puts the panel's
# "Tancar" button. Needs ImageMagick with its Pango coder and the DejaVu / Liberation fonts.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../Arxius_models"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# twips at a scale -> pixels, halves to even as the window rounds
px() { awk -v t="$1" -v s="$2" 'BEGIN { v = t * s / 15; r = int(v + 0.5);
  if (v + 0.5 == r && r % 2 == 1) r--; print r }'; }

# master <source> <title> <width twips> <height twips> <extra draw args...>: $tmp/<source>.png
master() {
  local source=$1 title=$2 tw=$3 th=$4
  shift 4
  local w h m=32 head=92
  w=$((2 * $(px "$tw" 1))); h=$((2 * $(px "$th" 1)))
  convert -background none -density 96 -size "$((w - 2 * m))x" -define pango:wrap=word \
    "pango:<span font='DejaVu Sans 19' foreground='#123c5a'>$(cat "$here/$source")</span>" \
    "$tmp/body.png"
  convert -background none -density 96 \
    "pango:<span font='Liberation Sans Bold 30' foreground='white'>$title</span>" \
    "$tmp/title.png"
  local th_px
  th_px=$(identify -format %h "$tmp/title.png")
  convert -size "${w}x${h}" xc:'#fbf8ee' \
    -fill '#1f8a96' -draw "rectangle 0,0 $((w - 1)),$((head - 1))" \
    -fill '#7fd6d0' -draw "rectangle 0,$head $((w - 1)),$((head + 8))" \
    -fill '#7fd6d0' -draw "rectangle 0,$((h - 96)) $((w - 1)),$((h - 88))" \
    "$@" \
    "$tmp/title.png" -gravity northwest -geometry "+$m+$(((head - th_px) / 2))" -composite \
    "$tmp/body.png" -geometry "+$m+$((head + m))" -composite \
    "$tmp/$source.png"
}

# A small gas in an oblique box, drawn in the free space above the lower edge.
gas=(-stroke '#1f8a96' -strokewidth 3 -fill none
     -draw "rectangle 320,870 540,1090" -draw "rectangle 370,820 590,1040"
     -draw "line 320,870 370,820" -draw "line 540,870 590,820"
     -draw "line 540,1090 590,1040" -draw "line 320,1090 370,1040"
     -stroke none -fill '#2f62d0'
     -draw "circle 360,940 374,940" -draw "circle 420,1010 434,1010" -draw "circle 490,900 504,900"
     -draw "circle 470,1060 484,1060" -draw "circle 540,990 554,990" -draw "circle 400,870 414,870"
     -draw "circle 565,915 578,915" -draw "circle 440,950 454,950" -draw "circle 350,1055 364,1055"
     -fill '#d03030' -draw "circle 505,1030 519,1030")

master sobre.txt "Sobre aquest treball" 6015 9015 "${gas[@]}"
master recomana.txt "Recomanacions d'ús" 4455 9200

for variant in ":1" "800:0.78125" "1152:1.125"; do
  suffix=${variant%%:*}; scale=${variant##*:}
  convert "$tmp/sobre.txt.png" -filter Lanczos -resize "$(px 6015 "$scale")x$(px 9015 "$scale")!" \
    -strip -quality 92 -sampling-factor 1x1 "$out/SobreAquestTreball$suffix.jpg"
  convert "$tmp/recomana.txt.png" -filter Lanczos -resize "$(px 4455 "$scale")x$(px 9200 "$scale")!" \
    -strip -quality 92 -sampling-factor 1x1 "$out/Recomana$suffix.jpg"
done
