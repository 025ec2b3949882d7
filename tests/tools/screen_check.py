#!/usr/bin/env python3
"""Reads what the program's window shows in a screenshot (a binary PPM picture
of the whole screen, as `x11_window grab` writes it). Each command looks only
at the rectangle X Y W H (screen pixels), normally the window's client area.

  screen_check.py traces   PPM X Y W H   status 0 when the drawing area holds
                                         the two sinusoid traces: black lines
                                         across most of its width, one above
                                         the other
  screen_check.py radios   PPM X Y W H   prints the centres "x y" of the
                                         radio-button circles, left to right,
                                         of the topmost row holding two or more
  screen_check.py selected PPM X Y       status 0 when the radio circle centred
                                         at X Y holds its dot (is selected)
  screen_check.py region   PPM X Y W H R G B
                                         prints "x y width height" of the box
                                         around all pixels of colour R G B, or
                                         "none"
  screen_check.py same     PPM PPM2 X Y W H
                                         status 0 when both pictures show the
                                         same pixels in the rectangle; prints
                                         how many differ and their box
  screen_check.py contrast PPM X Y W H   prints the contrast ratio (WCAG) of
                                         the text inside the rectangle (a
                                         field without its border): its
                                         darkest or lightest pixel, whichever
                                         stands out more, against the
                                         commonest colour, its background
  screen_check.py windows  LIST TITLE    (LIST: the output of `x11_window
                                         list`) prints "x y width height" of
                                         the one window titled exactly TITLE;
                                         status 1 if there is none, 2 if other
                                         windows are open too
"""
import sys
from collections import deque


class Picture:
    def __init__(self, path):
        with open(path, "rb") as file:
            data = file.read()
        fields = []
        position = 0
        # Header: "P6", width, height, maximum value, each after white space.
        while len(fields) < 4:
            while data[position:position + 1].isspace():
                position += 1
            start = position
            while not data[position:position + 1].isspace():
                position += 1
            fields.append(data[start:position])
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise SystemExit(f"{path}: not an 8-bit binary PPM picture")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[position + 1:]

    def rgb(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.pixels[offset:offset + 3])

    def clip(self, x, y, width, height):
        left, top = max(0, x), max(0, y)
        right, bottom = min(self.width, x + width), min(self.height, y + height)
        return left, top, right, bottom


def is_trace(rgb):
    # The traces are drawn black without anti-aliasing.
    return max(rgb) < 40


def traces(picture, x, y, width, height):
    left, top, right, bottom = picture.clip(x, y, width, height)
    columns_with_trace = 0
    columns_with_two = 0
    for column in range(left, right):
        runs = 0
        inside = False
        for row in range(top, bottom):
            dark = is_trace(picture.rgb(column, row))
            if dark and not inside:
                runs += 1
            inside = dark
        if runs:
            columns_with_trace += 1
        if runs >= 2:
            columns_with_two += 1
    span = right - left
    print(f"columns with a trace: {columns_with_trace} of {span}; "
          f"with two or more: {columns_with_two}")
    # Both traces run across most of the drawing area, one above the other.
    return columns_with_trace >= 0.6 * span and columns_with_two >= 0.5 * span


def components(picture, left, top, right, bottom, wanted):
    """Connected areas (4-neighbourhood) of pixels for which wanted(rgb) holds,
    each as a list of (x, y)."""
    seen = set()
    found = []
    for row in range(top, bottom):
        for column in range(left, right):
            if (column, row) in seen or not wanted(picture.rgb(column, row)):
                continue
            area = []
            queue = deque([(column, row)])
            seen.add((column, row))
            while queue:
                px, py = queue.popleft()
                area.append((px, py))
                for nx, ny in ((px + 1, py), (px - 1, py), (px, py + 1), (px, py - 1)):
                    if (left <= nx < right and top <= ny < bottom and (nx, ny) not in seen
                            and wanted(picture.rgb(nx, ny))):
                        seen.add((nx, ny))
                        queue.append((nx, ny))
            found.append(area)
    return found


def box(area):
    xs = [p[0] for p in area]
    ys = [p[1] for p in area]
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def radios(picture, x, y, width, height):
    """Radio buttons have round white wells: small white areas, about as high
    as wide, whose box corners lie outside them (unlike the square wells of
    check boxes; text fields are much wider). A selected one has a dark dot
    in the middle, which leaves its outline round."""
    left, top, right, bottom = picture.clip(x, y, width, height)
    circles = []
    for area in components(picture, left, top, right, bottom, lambda rgb: min(rgb) >= 250):
        bx, by, bw, bh = box(area)
        if not (7 <= bw <= 24 and 7 <= bh <= 24 and abs(bw - bh) <= 2):
            continue
        pixels = set(area)
        corners = [(bx, by), (bx + bw - 1, by), (bx, by + bh - 1), (bx + bw - 1, by + bh - 1)]
        if not any(corner in pixels for corner in corners):
            circles.append((bx + bw // 2, by + bh // 2))
    # The topmost row with two or more of them.
    rows = {}
    for cx, cy in circles:
        key = next((k for k in rows if abs(k - cy) <= 3), cy)
        rows.setdefault(key, []).append((cx, cy))
    for key in sorted(rows):
        if len(rows[key]) >= 2:
            return sorted(rows[key])
    return []


def selected(picture, cx, cy):
    dark = sum(1 for dx in (-1, 0, 1) for dy in (-1, 0, 1)
               if max(picture.rgb(cx + dx, cy + dy)) < 100)
    return dark >= 5


def region(picture, x, y, width, height, colour):
    left, top, right, bottom = picture.clip(x, y, width, height)
    xs, ys = [], []
    for row in range(top, bottom):
        for column in range(left, right):
            if picture.rgb(column, row) == colour:
                xs.append(column)
                ys.append(row)
    if not xs:
        return None
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def differences(picture, other, x, y, width, height):
    left, top, right, bottom = picture.clip(x, y, width, height)
    xs, ys = [], []
    for row in range(top, bottom):
        start = (row * picture.width + left) * 3
        end = (row * picture.width + right) * 3
        if picture.pixels[start:end] == other.pixels[start:end]:
            continue
        for column in range(left, right):
            if picture.rgb(column, row) != other.rgb(column, row):
                xs.append(column)
                ys.append(row)
    if not xs:
        return 0, None
    return len(xs), (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


def luminance(rgb):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(picture, x, y, width, height):
    left, top, right, bottom = picture.clip(x, y, width, height)
    counts = {}
    for row in range(top, bottom):
        for column in range(left, right):
            rgb = picture.rgb(column, row)
            counts[rgb] = counts.get(rgb, 0) + 1
    if not counts:
        return None
    background = luminance(max(counts, key=counts.get))
    ratios = [(max(background, luminance(rgb)) + 0.05) / (min(background, luminance(rgb)) + 0.05)
              for rgb in counts]
    return max(ratios)


def windows(listing, title):
    matches, others = [], []
    for line in listing.splitlines():
        parts = line.split(" ", 5)
        if len(parts) < 5:
            continue
        name = parts[5] if len(parts) > 5 else ""
        (matches if name == title else others).append(parts)
    if len(matches) != 1:
        return 1, None, others
    return (2 if others else 0), matches[0], others


def main(argv):
    command = argv[1] if len(argv) > 1 else ""
    if command == "windows":
        with open(argv[2], encoding="utf-8", errors="replace") as file:
            status, match, others = windows(file.read(), argv[3])
        if match:
            print(" ".join(match[1:5]))
        for other in others:
            print("other window:", " ".join(other), file=sys.stderr)
        return status
    picture = Picture(argv[2])
    numbers = [int(value) for value in argv[3:]] if command != "same" else []
    if command == "traces":
        return 0 if traces(picture, *numbers[:4]) else 1
    if command == "radios":
        for cx, cy in radios(picture, *numbers[:4]):
            print(cx, cy)
        return 0
    if command == "selected":
        return 0 if selected(picture, *numbers[:2]) else 1
    if command == "same":
        other = Picture(argv[3])
        if (other.width, other.height) != (picture.width, picture.height):
            print("the pictures differ in size")
            return 1
        count, where = differences(picture, other, *[int(v) for v in argv[4:8]])
        print(f"{count} pixels differ" + (f", within {' '.join(map(str, where))}" if where else ""))
        return 0 if count == 0 else 1
    if command == "contrast":
        ratio = contrast(picture, *numbers[:4])
        print(f"{ratio:.2f}" if ratio else "none")
        return 0
    if command == "region":
        found = region(picture, *numbers[:4], tuple(numbers[4:7]))
        print(" ".join(map(str, found)) if found else "none")
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
