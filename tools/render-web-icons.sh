#!/usr/bin/env bash
# Renders the web page's icons in web/public/icons from the committed
# drawing resources/picture.png (see tools/render-assets.sh): 192 and 512
# pixels, and a maskable 512 whose drawing sits inside the middle 80 %, on
# the drawing's own blue. A 32-colour palette without dithering keeps them
# a few kilobytes each, since every visitor's first load fetches them.
# Needs ImageMagick's convert; run it after changing the drawing and
# commit the results.
set -euo pipefail
cd "$(dirname "$0")/.."
out=web/public/icons
mkdir -p "$out"
palette=(-strip +dither -colors 32 -define "png:exclude-chunks=date,time")
convert resources/picture.png -resize 192x192 "${palette[@]}" "PNG8:$out/icon-192.png"
convert resources/picture.png -resize 512x512 "${palette[@]}" "PNG8:$out/icon-512.png"
convert resources/picture.png -resize 384x384 -background '#3b4fd6' -gravity center \
    -extent 512x512 "${palette[@]}" "PNG8:$out/icon-maskable-512.png"
cp resources/icons/veldra-calculator-32.png "$out/icon-32.png"
ls -l "$out"
