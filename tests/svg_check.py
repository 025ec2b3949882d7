#!/usr/bin/env python3
"""Checks a saved SVG picture with an XML parser, as another program reads it.

usage: svg_check.py FILE WIDTH PANEL_HEIGHT LINES FORMULA(0/1)

The document must parse; be WIDTH pixels wide and taller than PANEL_HEIGHT
(the caption band below the panel); hold exactly LINES line elements, each
with a stroke colour, a positive width and round caps (its own or from its
group); hold the formula picture as a PNG data URI that decodes when FORMULA
is 1 and no picture otherwise; and have at least one line of caption text
below the panel. Prints what is wrong and exits with 1.
"""
import base64
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

SVG = "{http://www.w3.org/2000/svg}"
XLINK = "{http://www.w3.org/1999/xlink}"


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail("the embedded picture is not a PNG")
    at, width, height, stream = 8, 0, 0, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        crc = struct.unpack(">I", data[at + 8 + length:at + 12 + length])[0]
        if zlib.crc32(kind + body) != crc:
            fail("bad CRC in the embedded PNG's %r chunk" % kind)
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            stream += body
        at += 12 + length
    rows = zlib.decompress(stream)
    if len(rows) != height * (width * 3 + 1):
        fail("the embedded PNG decodes to %d bytes, not %d" % (len(rows), height * (width * 3 + 1)))
    return width, height


def main():
    path, width, panel_height, lines, formula = sys.argv[1:6]
    width, panel_height, lines, formula = int(width), int(panel_height), int(lines), formula == "1"
    root = ET.parse(path).getroot()
    if root.tag != SVG + "svg":
        fail("the root is %s" % root.tag)
    if int(root.get("width")) != width or int(root.get("height")) <= panel_height:
        fail("size %sx%s" % (root.get("width"), root.get("height")))

    parents = {child: parent for parent in root.iter() for child in parent}

    def inherited(element, name):
        while element is not None:
            if element.get(name) is not None:
                return element.get(name)
            element = parents.get(element)
        return None

    found = root.findall(".//" + SVG + "line")
    if len(found) != lines:
        fail("%d line elements, the scene has %d segments" % (len(found), lines))
    for line in found:
        stroke = inherited(line, "stroke")
        if not stroke or not stroke.startswith("#") or len(stroke) != 7:
            fail("a line without a stroke colour")
        if float(inherited(line, "stroke-width") or 0) <= 0:
            fail("a line without a stroke width")
        if inherited(line, "stroke-linecap") != "round":
            fail("a line without round caps")
        for name in ("x1", "y1", "x2", "y2"):
            float(line.get(name))

    images = root.findall(".//" + SVG + "image")
    if len(images) != (1 if formula else 0):
        fail("%d image elements" % len(images))
    for image in images:
        href = image.get(XLINK + "href") or image.get("href")
        prefix = "data:image/png;base64,"
        if not href or not href.startswith(prefix):
            fail("the formula picture is not a PNG data URI")
        png_size(base64.b64decode(href[len(prefix):], validate=True))

    texts = [t for t in root.findall(".//" + SVG + "text") if (t.text or "").strip()]
    if not texts or any(float(t.get("y")) <= panel_height for t in texts):
        fail("no caption below the panel")


main()
