#!/usr/bin/env python3
"""Draws the formula picture res/formula.bmp.

    Δt = (L/c)·(dn_g/dλ)·Δλ

typeset as a textbook formula: the two quotients as stacked fractions with
bars, the g as a subscript of n, variables in italics, Δ and d upright.
Black anti-aliased glyphs in DejaVu Serif on the window grey (212, 208, 200),
centred in a 153 × 51 picture, written as an uncompressed 24-bit Windows
bitmap (BITMAPINFOHEADER, bottom-up rows, no alpha, no colour-space data).

Needs ImageMagick 6 (convert) and the DejaVu fonts (fonts-dejavu-core).

    res/make_formula.py [output.bmp]     (default: formula.bmp beside this script)
"""

import os
import re
import struct
import subprocess
import sys

WIDTH, HEIGHT = 153, 51
MARGIN = 3  # at least this many background pixels around the ink
BACKGROUND = "rgb(212,208,200)"

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
UPRIGHT = os.path.join(FONT_DIR, "DejaVuSerif.ttf")
ITALIC = os.path.join(FONT_DIR, "DejaVuSerif-Italic.ttf")

SIZE = 17            # main text, pixels per em
SUB_SIZE = 12        # the subscript g
SUB_DROP = 3         # subscript baseline below the main baseline
RULE = 1             # thickness of a fraction bar
BAR_GAP = 2          # clear pixels between a bar and the ink above or below
BAR_OVERHANG = 1     # bar extends past the wider of numerator and denominator
FRACTION_SIDE = 1    # space left and right of a fraction
REL_SPACE = 5        # around "="
BIN_SPACE = 4        # around the multiplication dots

# Large scratch canvas; the ink is cut out and centred at the end.
CANVAS_W, CANVAS_H = 400, 200
BASELINE = 110


class Glyph:
    """Metrics of one glyph as FreeType reports them through ImageMagick.

    advance: pen movement in pixels; left/right: ink extent from the pen
    position; top/bottom: ink extent above/below the baseline (bottom is
    positive below the baseline)."""

    _cache = {}

    def __init__(self, font, size, text):
        key = (font, size, text)
        if key not in Glyph._cache:
            Glyph._cache[key] = Glyph._measure(font, size, text)
        self.font, self.size, self.text = font, size, text
        self.advance, self.left, self.right, self.top, self.bottom = Glyph._cache[key]

    @staticmethod
    def _measure(font, size, text):
        out = subprocess.run(
            ["convert", "-debug", "annotate", "xc:", "-font", font,
             "-pointsize", str(size), "-annotate", "0", text, "null:"],
            check=True, capture_output=True, text=True).stderr
        m = re.search(r"bounds: ([-\d.]+),([-\d.]+)\s+([-\d.]+),([-\d.]+); "
                      r"origin: ([-\d.]+),", out)
        if not m:
            sys.exit(f"no metrics for {text!r} in {font}")
        x1, y1, x2, y2, adv = map(float, m.groups())
        return adv, x1, x2, y2, -y1


class Run:
    """A horizontal sequence of glyphs, each with its own baseline offset."""

    def __init__(self):
        self.items = []  # (glyph, x, dy) with x from the run start, dy down
        self.width = 0.0

    def add(self, font, text, size=SIZE, dy=0, kern=0.0):
        g = Glyph(font, size, text)
        self.items.append((g, self.width + kern, dy))
        self.width += g.advance + kern
        return self

    def ink_left(self):
        return min(x + g.left for g, x, _ in self.items)

    def ink_right(self):
        return max(x + g.right for g, x, _ in self.items)

    def ink_top(self):
        return max(g.top - dy for g, _, dy in self.items)

    def ink_bottom(self):
        return max(g.bottom + dy for g, _, dy in self.items)


def formula():
    """The formula as a list of parts: ("run", Run), ("space", px),
    ("dot", None) or ("frac", (numerator Run, denominator Run))."""
    delta_t = Run().add(UPRIGHT, "Δ").add(ITALIC, "t")
    equals = Run().add(UPRIGHT, "=")
    l_over_c = (Run().add(ITALIC, "L"), Run().add(ITALIC, "c"))
    dng = (Run().add(UPRIGHT, "d").add(ITALIC, "n")
           .add(ITALIC, "g", size=SUB_SIZE, dy=SUB_DROP, kern=-0.5))
    dlambda = Run().add(UPRIGHT, "d").add(ITALIC, "λ")
    delta_lambda = Run().add(UPRIGHT, "Δ").add(ITALIC, "λ")
    return [
        ("run", delta_t), ("space", REL_SPACE), ("run", equals), ("space", REL_SPACE),
        ("frac", l_over_c),
        ("space", BIN_SPACE), ("dot", None), ("space", BIN_SPACE),
        ("frac", (dng, dlambda)),
        ("space", BIN_SPACE), ("dot", None), ("space", BIN_SPACE),
        ("run", delta_lambda),
    ]


def layout():
    """Returns the glyph placements [(glyph, x, baseline)] and the bars
    [(x1, y1, x2, y2)] on the scratch canvas."""
    eq = Glyph(UPRIGHT, SIZE, "=")
    axis = BASELINE - (eq.top - eq.bottom) / 2  # centre line of "=", y down
    bar_top = round(axis - RULE / 2)
    bar_bottom = bar_top + RULE  # first row below the bar

    parts = formula()
    fractions = [p for kind, p in parts if kind == "frac"]
    # All numerators share one baseline, all denominators another, so the
    # fractions line up like in a typeset book.
    num_base = bar_top - BAR_GAP - max(n.ink_bottom() for n, _ in fractions)
    den_base = bar_bottom + BAR_GAP + max(d.ink_top() for _, d in fractions)

    glyphs, bars = [], []

    def place(run, x, base):
        for g, gx, dy in run.items:
            glyphs.append((g, round(x + gx), round(base + dy)))

    x = 20.0
    for kind, p in parts:
        if kind == "space":
            x += p
        elif kind == "run":
            place(p, x, BASELINE)
            x += p.width
        elif kind == "dot":
            dot = Glyph(UPRIGHT, SIZE, "⋅")
            glyphs.append((dot, round(x), round(axis + (dot.top - dot.bottom) / 2)))
            x += dot.advance
        else:
            num, den = p
            ink = max(r.ink_right() - r.ink_left() for r in p)
            width = ink + 2 * BAR_OVERHANG
            x += FRACTION_SIDE
            centre = x + width / 2
            for r, base in ((num, num_base), (den, den_base)):
                mid = (r.ink_left() + r.ink_right()) / 2
                place(r, centre - mid, base)
            bars.append((round(x), bar_top, round(x + width) - 1, bar_bottom - 1))
            x += width + FRACTION_SIDE
    return glyphs, bars


def render(path):
    glyphs, bars = layout()
    cmd = ["convert", "-size", f"{CANVAS_W}x{CANVAS_H}", f"xc:{BACKGROUND}",
           "-fill", "black", "-stroke", "none", "-antialias"]
    for g, x, y in glyphs:
        cmd += ["-font", g.font, "-pointsize", str(g.size),
                "-annotate", f"+{x}+{y}", g.text]
    for x1, y1, x2, y2 in bars:
        cmd += ["-draw", f"rectangle {x1},{y1} {x2},{y2}"]
    # Cut the ink out and centre it on a picture of the final size.
    cmd += ["-trim", "+repage"]
    ink = subprocess.run(cmd + ["-format", "%w %h", "info:"], check=True,
                         capture_output=True, text=True).stdout.split()
    ink_w, ink_h = map(int, ink)
    if ink_w > WIDTH - 2 * MARGIN or ink_h > HEIGHT - 2 * MARGIN:
        sys.exit(f"formula of {ink_w}x{ink_h} px does not fit in "
                 f"{WIDTH}x{HEIGHT} with a margin of {MARGIN}")
    cmd += ["-background", BACKGROUND, "-gravity", "center",
            "-extent", f"{WIDTH}x{HEIGHT}",
            "-alpha", "off", "-type", "TrueColor", "-compress", "None",
            f"BMP3:{path}"]
    subprocess.run(cmd, check=True)
    return ink_w, ink_h


def check(path):
    """The file must be exactly the bitmap the program expects."""
    data = open(path, "rb").read()
    row = (WIDTH * 3 + 3) // 4 * 4
    size = 14 + 40 + row * HEIGHT
    magic, file_size, _, offset = struct.unpack_from("<2sIII", data, 0)
    hdr, w, h, planes, bpp, compression, image_size = struct.unpack_from("<IiiHHII", data, 14)
    problems = []
    for name, got, want in (("magic", magic, b"BM"), ("length", len(data), size),
                            ("file size", file_size, size), ("pixel offset", offset, 54),
                            ("info header", hdr, 40), ("width", w, WIDTH),
                            ("height", h, HEIGHT), ("planes", planes, 1),
                            ("bits per pixel", bpp, 24), ("compression", compression, 0)):
        if got != want:
            problems.append(f"{name}: {got!r}, expected {want!r}")
    if image_size not in (0, row * HEIGHT):
        problems.append(f"image size: {image_size}")
    if problems:
        sys.exit(f"{path}: " + "; ".join(problems))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "formula.bmp")
    ink_w, ink_h = render(path)
    check(path)
    print(f"{path}: {WIDTH}x{HEIGHT}, formula {ink_w}x{ink_h} px")


if __name__ == "__main__":
    main()
