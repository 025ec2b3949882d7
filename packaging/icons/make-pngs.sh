#!/usr/bin/env bash
# Renders the application icon (cz.kvl.disperze.svg) to the PNG sizes that are
# installed next to it: NxN/cz.kvl.disperze.png. Needs rsvg-convert (Debian
# package librsvg2-bin). The PNGs are kept in the repository, so run this only
# after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")"

command -v rsvg-convert >/dev/null || { echo "rsvg-convert not found (apt install librsvg2-bin)" >&2; exit 1; }

for size in 16 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert --width "$size" --height "$size" --format png \
    --output "${size}x${size}/cz.kvl.disperze.png" cz.kvl.disperze.svg
done
