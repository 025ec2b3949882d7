#!/usr/bin/env python3
"""Benchmark (not a test): the optical link's view of the web page, from an
input event to the painted frame in headless Chromium, for a drag of the
link's length slider with real mouse events (each step computes the link
anew: the propagation, the filter, the eye, the readouts, and redraws), at
normal speed and at 4x CPU throttling; beside it, in the same run and
measured in the same way, tests/web/bench_page.py's floor (a page with only
the same range input and a canvas of the same size, which draws one line).
The page and the floor in turns, ROUNDS times each (3 unless told).
    bench_link.py PAGE.html [MOVES] [ROUNDS]"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from latency import rounds_beside_floor  # noqa: E402

SITUATIONS = {
    'PRBS 10 Gb/s, G.652, 1550 nm': 'trasa?pattern=prbs7&rate=10&fibre=g652&lambda=1550',
    'single pulse 10 ps, DFB': 'trasa?pattern=pulse&t0=10&source=dfb&width=0.1',
}


def main():
    page = sys.argv[1]
    moves = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    # The floor's slider where the view's is on the screen, its canvas (of
    # the view's size) below it.
    rounds_beside_floor(page, SITUATIONS, moves, rounds, slider='link-length', canvas='linkDrawing',
                        what='view', floor_geometry=lambda g: dict(g, canvasTop=g['sliderTop'] + 40))
    return 0


if __name__ == '__main__':
    sys.exit(main())
