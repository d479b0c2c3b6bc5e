#!/usr/bin/env bash
# Render the committed image assets in resources/ from their SVG sources.
#
#   resources/icon.svg        -> resources/picture.png (512x512 RGB, no alpha)
#                                resources/icons/veldra-calculator-*.png (RGBA)
#                                resources/icons/veldra-calculator.svg
#                                resources/veldra-calculator.ico
#                                resources/picture-139x129.{png,bmp}
#                                resources/picture-278x258.{png,bmp} (200 %)
#   resources/close-glyph.svg -> resources/close-glyph.png (16x16 RGBA)
#                                resources/close-glyph-32.png (200 %)
#                                resources/close-glyph.ico (Windows)
#
# Needs rsvg-convert (librsvg2-bin), convert/identify (imagemagick) and
# python3. Run it from anywhere after changing an SVG, look at the results,
# and commit them together with the SVG.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
res="$root/resources"
icons="$res/icons"
name="veldra-calculator"

for tool in rsvg-convert convert identify python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "render-assets: '$tool' not found (bash tools/install.sh assets)" >&2
        exit 1
    fi
done

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# Keep ImageMagick from writing creation/modification times into PNGs so that
# re-running the script on unchanged sources gives identical files.
im_png=(-strip -define "png:exclude-chunks=date,time")

mkdir -p "$icons"

# rsvg-convert drops the alpha channel of an image that is opaque all over, so
# ImageMagick rewrites the outputs that must be 8-bit RGBA ("PNG32:").
render_rgba() { # svg size output
    rsvg-convert --format=png --width="$2" --height="$2" \
        --output="$tmp/render.png" "$1"
    convert "$tmp/render.png" -depth 8 "${im_png[@]}" "PNG32:$3"
}

# Icon theme sizes.
for size in 16 32 48 64 128 256; do
    render_rgba "$res/icon.svg" "$size" "$icons/$name-$size.png"
done
cp "$res/icon.svg" "$icons/$name.svg"

# The large picture: flattened onto white and written as plain 8-bit RGB.
rsvg-convert --format=png --width=512 --height=512 \
    --output="$tmp/picture.png" "$res/icon.svg"
convert "$tmp/picture.png" -background white -alpha remove -alpha off \
    -depth 8 -type TrueColor "${im_png[@]}" -define png:color-type=2 \
    "PNG24:$res/picture.png"
# The window draws the picture stretched to its 139x129 control; this copy
# is that stretched rendition, so start-up need not decode and scale the
# large one.
convert "$res/picture.png" -filter Lanczos -resize '139x129!' \
    -depth 8 -type TrueColor "${im_png[@]}" -define png:color-type=2 \
    "PNG24:$res/picture-139x129.png"

# The close glyph keeps its transparent corners.
render_rgba "$res/close-glyph.svg" 16 "$res/close-glyph.png"

# Screens scaled to 200 % get the picture and the glyph at twice the size,
# rendered from the drawings themselves rather than blown up.
rsvg-convert --format=png --width=278 --height=258 \
    --output="$tmp/picture-2x.png" "$res/icon.svg"
convert "$tmp/picture-2x.png" -background white -alpha remove -alpha off \
    -depth 8 -type TrueColor "${im_png[@]}" -define png:color-type=2 \
    "PNG24:$res/picture-278x258.png"
render_rgba "$res/close-glyph.svg" 32 "$res/close-glyph-32.png"

# The Windows program loads the stretched picture and the glyph as resources
# that the system reads as they are: 24-bit bitmaps and a 32-bit icon, each
# at both sizes.
convert "$res/picture-139x129.png" -alpha off -type TrueColor "BMP3:$res/picture-139x129.bmp"
convert "$res/picture-278x258.png" -alpha off -type TrueColor "BMP3:$res/picture-278x258.bmp"
python3 "$here/lib/make-ico.py" "$res/close-glyph.ico" "32:$res/close-glyph.png" \
    "32:$res/close-glyph-32.png"

# Palette versions for the .ico: alpha cut to on/off (the AND mask is 1-bit),
# colours reduced without dithering, which smears at these sizes.
reduce() { # size colours output
    convert "$icons/$name-$1.png" -channel A -threshold 50% +channel \
        +dither -colors "$2" -depth 8 "${im_png[@]}" "PNG32:$3"
}
reduce 16 16 "$tmp/p4-16.png"
reduce 32 16 "$tmp/p4-32.png"
reduce 16 256 "$tmp/p8-16.png"
reduce 32 256 "$tmp/p8-32.png"
reduce 48 256 "$tmp/p8-48.png"

python3 "$here/lib/make-ico.py" "$res/$name.ico" \
    "4:$tmp/p4-16.png" "4:$tmp/p4-32.png" \
    "8:$tmp/p8-16.png" "8:$tmp/p8-32.png" "8:$tmp/p8-48.png" \
    "32:$icons/$name-16.png" "32:$icons/$name-32.png" \
    "32:$icons/$name-48.png" "32:$icons/$name-64.png" \
    "png:$icons/$name-256.png"

# Read the results back.
python3 "$here/lib/make-ico.py" --list "$res/$name.ico"
identify "$res/$name.ico" "$res/picture.png" "$res/close-glyph.png" \
    "$icons/$name"-*.png
