# shellcheck shell=bash
# Shared by the packaging tests (sourced, not run).

app_id=cz.kvl.disperze

# Failures are counted, so that one run reports every problem it finds.
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# finish MESSAGE: prints MESSAGE when nothing failed and ends the test.
finish() {
  if [[ $failures -eq 0 ]]; then echo "$1"; fi
  exit $((failures > 0))
}

# expected_files SIZES: the files that an installation holds, relative to the
# prefix, one a line, sorted.
expected_files() {
  local size
  {
    echo "bin/kvl-disperze"
    echo "share/applications/$app_id.desktop"
    echo "share/metainfo/$app_id.metainfo.xml"
    echo "share/locale/en/LC_MESSAGES/kvl-disperze.mo"
    echo "share/icons/hicolor/scalable/apps/$app_id.svg"
    for size in $1; do
      echo "share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    done
  } | LC_ALL=C sort
}

# check_icons PREFIX SIZES: each PNG is an 8-bit RGBA picture of NxN pixels and
# the SVG is a square SVG document. Prints what is wrong; status 1 if anything.
check_icons() {
  local -a size_list
  read -ra size_list <<<"$2"
  python3 - "$1" "$app_id" "${size_list[@]}" <<'PYTHON'
import struct, sys
import xml.etree.ElementTree as ET
prefix, app_id, sizes = sys.argv[1], sys.argv[2], [int(s) for s in sys.argv[3:]]
bad = 0
for n in sizes:
    path = f"{prefix}/share/icons/hicolor/{n}x{n}/apps/{app_id}.png"
    try:
        with open(path, "rb") as f:
            head = f.read(33)
    except OSError as e:
        print(f"FAIL: {e}"); bad = 1; continue
    if len(head) < 33 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        print(f"FAIL: {path} is not a PNG file"); bad = 1; continue
    width, height, depth, colour = struct.unpack(">IIBB", head[16:26])
    if (width, height) != (n, n):
        print(f"FAIL: {path} is {width}x{height}, not {n}x{n}"); bad = 1
    if (depth, colour) != (8, 6):
        print(f"FAIL: {path} is not 8-bit RGBA (depth {depth}, colour type {colour})"); bad = 1
svg = f"{prefix}/share/icons/hicolor/scalable/apps/{app_id}.svg"
try:
    root = ET.parse(svg).getroot()
    if root.tag != "{http://www.w3.org/2000/svg}svg":
        print(f"FAIL: {svg} is not an SVG document"); bad = 1
    else:
        box = [float(v) for v in root.get("viewBox", "").replace(",", " ").split()]
        if len(box) != 4 or box[2] <= 0 or box[2] != box[3]:
            print(f"FAIL: {svg} has no square viewBox"); bad = 1
except (OSError, ET.ParseError, ValueError) as e:
    print(f"FAIL: {svg}: {e}"); bad = 1
sys.exit(bad)
PYTHON
}
