#!/usr/bin/env bash
# Renders every icon file from the one artwork, backend/icons/icon.svg, into
# backend/icons/. The results are committed: run this after changing the artwork.
# 48 px and smaller use small.css (the ring alone), larger sizes show the name too.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh --icons

icons=backend/icons
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

render() {  # render SIZE OUTPUT
  local style=()
  [ "$1" -le 48 ] && style=(--stylesheet "$icons/small.css")
  rsvg-convert "${style[@]}" --width "$1" --height "$1" --format png "$icons/icon.svg" --output "$2"
}

for size in 16 32 48 128 256 512; do
  render "$size" "$work/$size.png"
done

cp "$work/32.png" "$icons/32x32.png"
cp "$work/128.png" "$icons/128x128.png"
cp "$work/256.png" "$icons/128x128@2x.png"
png2icns "$icons/icon.icns" "$work/16.png" "$work/32.png" "$work/128.png" "$work/256.png" "$work/512.png" >/dev/null
# The 256 px image stays PNG-compressed inside the .ico, as Windows expects at that size.
icotool --create --output "$icons/icon.ico" "$work/16.png" "$work/32.png" "$work/48.png" --raw="$work/256.png"
echo "Rendered the icons into $icons/"
