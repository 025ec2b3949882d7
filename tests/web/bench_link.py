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
import statistics
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench_page import FLOOR, GEOMETRY, PROBE, percentile, row  # noqa: E402
from cdp import Browser  # noqa: E402

SLIDER, CANVAS = 'link-length', 'linkDrawing'
LINK_PROBE = PROBE.replace('"fibre"', f'"{SLIDER}"')
LINK_GEOMETRY = GEOMETRY.replace('"fibre"', f'"{SLIDER}"').replace('"drawing"', f'"{CANVAS}"')

SITUATIONS = {
    'PRBS 10 Gb/s, G.652, 1550 nm': 'trasa?pattern=prbs7&rate=10&fibre=g652&lambda=1550',
    'single pulse 10 ps, DFB': 'trasa?pattern=pulse&t0=10&source=dfb&width=0.1',
}


def measure(url, rate, moves, slider, geometry_wanted=False):
    browser = Browser('cs-CZ')
    try:
        browser.send('Emulation.setCPUThrottlingRate', rate=rate)
        browser.open(url)
        browser.evaluate(f'document.getElementById("{slider}").scrollIntoView({{block: "center"}})')
        browser.evaluate('new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))')
        geometry = browser.evaluate(LINK_GEOMETRY) if geometry_wanted else None
        browser.evaluate(LINK_PROBE if slider == SLIDER else PROBE)
        x, y, w, h = browser.centre(slider)
        y += h / 2
        browser.mouse('mouseMoved', x + 8, y)
        browser.mouse('mousePressed', x + 8, y, buttons=1, button='left', clicks=1)
        for i in range(moves):
            t = (i % 100) / 100 if (i // 100) % 2 == 0 else 1 - (i % 100) / 100
            browser.mouse('mouseMoved', x + 8 + t * (w - 16), y, buttons=1, button='left')
            browser.evaluate('new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))')
        browser.mouse('mouseReleased', x + 8, y, button='left', clicks=1)
        return browser.evaluate('window.kvlLatencies'), browser.evaluate('window.kvlWork'), geometry
    finally:
        browser.close()


def main():
    page = os.path.abspath(sys.argv[1])
    moves = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    url = 'file://' + urllib.parse.quote(page)
    print(f'{rounds} rounds of {moves} moves, the view and the floor in turns; load average '
          f'{" ".join(f"{v:.1f}" for v in os.getloadavg())}')
    print(f'{"situation":34} {"CPU":>4} {"median ms":>10} {"p99 ms":>8} {"rounds p99":>13} {"max ms":>8} '
          f'{"missed":>7} {"work median":>12} {"work p99":>9} {"first ms":>13}')
    ratios = []
    with tempfile.TemporaryDirectory(prefix='kvl-floor-') as folder:
        floor = os.path.join(folder, 'floor.html')
        floor_url = 'file://' + urllib.parse.quote(floor)
        for rate in (1, 4):
            for name, link in SITUATIONS.items():
                figures = {'page': ([], [], []), 'floor': ([], [], [])}
                geometry = None
                for r in range(rounds):
                    order = ('page', 'floor') if r % 2 == 0 or geometry is None else ('floor', 'page')
                    for which in order:
                        if which == 'page':
                            latencies, work, geometry = measure(url + '#' + link, rate, moves, SLIDER, True)
                            # The floor's slider where the view's is on the screen,
                            # its canvas (of the view's size) below it.
                            geometry = dict(geometry, canvasTop=geometry['sliderTop'] + 40)
                            with open(floor, 'w') as f:
                                f.write(FLOOR.format(**geometry))
                        else:
                            latencies, work, _ = measure(floor_url, rate, moves, 'fibre')
                        all_latencies, all_work, p99s = figures[which]
                        all_latencies += latencies
                        all_work += work
                        p99s.append(percentile(latencies, 99))
                for which, label in (('page', name),
                                     ('floor', f'  floor ({geometry["canvasWidth"]}x{geometry["canvasHeight"]} canvas)')):
                    latencies, work, p99s = figures[which]
                    row(label, rate, latencies, work, 0, p99s)
                page_latencies, floor_latencies = figures['page'][0], figures['floor'][0]
                ratios.append((name, rate, statistics.median(page_latencies) / statistics.median(floor_latencies),
                               percentile(page_latencies, 99) / percentile(floor_latencies, 99)))
    print('view / floor:')
    for name, rate, median, p99 in ratios:
        print(f'  {name:32} {rate:>3}x  median {median:.3f}  p99 {p99:.3f}')
    print(f'load average {" ".join(f"{v:.1f}" for v in os.getloadavg())}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
