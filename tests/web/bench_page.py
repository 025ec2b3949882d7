#!/usr/bin/env python3
"""Benchmark (not a test): from an input event to the painted frame in
headless Chromium, for a drag of the fibre slider with real mouse events,
with 20 sinusoids and with the binary signal at 4x scale, at normal speed and
at 4x CPU throttling (Emulation.setCPUThrottlingRate); and the time from
opening the file to the first picture.

Beside each measurement of the page, in the same run, the browser's floor for
a page: a page of its own (written to a temporary file) with the same native
range input, of the same width and range, and a canvas of the same size in
device pixels, whose input handler only draws one line moved by the slider's
value, measured in the same way. The ratio of the page's figure to the
floor's says how much of the time is the page's own.

On a shared machine, pin it to CPUs of its own: taskset -c 8-10
bench_page.py ... (Chromium inherits it); see first that no one else's jobs
run on them (ps -eo psr,pcpu,comm), a job on the same CPUs costs the page
missed frames.
The page and the floor are measured in turns, ROUNDS times each (3 unless
told): see tests/web/latency.py.
With --trace it records instead, at 4x throttling, a DevTools timeline trace
(Tracing.start with the devtools.timeline categories) of a drag on the page
and on the floor, and prints the renderer main thread's time a move by kind
(script, style, layout, paint, the commit), the longest task and the layouts
that script forced.
    bench_page.py PAGE.html [MOVES] [ROUNDS]
    bench_page.py PAGE.html [MOVES] --trace"""
import os
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from latency import FLOOR, measure, rounds_beside_floor  # noqa: E402

SITUATIONS = {
    '20 sinusoids': 'demo=sinusoids&count=20&from=400&to=700',
    'binary signal, 4x scale': 'demo=binary&scale=4&from=1300&to=1310&pulse=300',
}

# The renderer main thread's kinds of work that the trace sums.
TRACE_KINDS = {
    'RunTask': 'main thread busy',
    'EventDispatch': 'input events (handlers)',
    'FunctionCall': 'script',
    'FireAnimationFrame': 'animation frames',
    'UpdateLayoutTree': 'style',
    'Layout': 'layout',
    'PrePaint': 'pre-paint',
    'Paint': 'paint',
    'Layerize': 'layerize',
    'Commit': 'commit',
}


def trace_rows(url, situation, link, rate, moves):
    """The renderer main thread's time a move, by kind, for the page and the
    floor (traced: the tracing itself slows both)."""
    totals = {}
    with tempfile.TemporaryDirectory(prefix='kvl-floor-') as folder:
        for which in ('page', 'floor'):
            if which == 'page':
                *_, geometry, events = measure(url + '#' + link, rate, moves, geometry_wanted=True, trace=True)
                floor = os.path.join(folder, 'floor.html')
                with open(floor, 'w') as f:
                    f.write(FLOOR.format(**geometry))
                floor_url = 'file://' + urllib.parse.quote(floor)
            else:
                *_, events = measure(floor_url, rate, moves, trace=True)
            sums = {kind: 0 for kind in TRACE_KINDS}
            longest = 0
            for e in events:
                if e['name'] in sums:
                    sums[e['name']] += e['dur']
                if e['name'] == 'RunTask':
                    longest = max(longest, e['dur'])
            # A style or layout pass within a script's call: forced by the
            # script reading the layout after writing to the page.
            scripts = [(e['ts'], e['ts'] + e['dur']) for e in events if e['name'] == 'FunctionCall']
            sums['forced layouts'] = sum(
                1 for e in events if e['name'] in ('Layout', 'UpdateLayoutTree')
                and any(start <= e['ts'] <= end for start, end in scripts))
            totals[which] = (sums, longest)
    print(f'{situation}, {rate}x CPU, traced, main thread ms a move: {"page":>8} {"floor":>8}')
    for kind, label in TRACE_KINDS.items():
        print(f'  {label:52} {totals["page"][0][kind] / moves / 1000:8.3f} {totals["floor"][0][kind] / moves / 1000:8.3f}')
    print(f'  {"longest task (ms)":52} {totals["page"][1] / 1000:8.2f} {totals["floor"][1] / 1000:8.2f}')
    print(f'  {"style and layout passes forced by script":52} {totals["page"][0]["forced layouts"]:8} '
          f'{totals["floor"][0]["forced layouts"]:8}')


def main():
    arguments = [a for a in sys.argv[1:] if a != '--trace']
    page = os.path.abspath(arguments[0])
    moves = int(arguments[1]) if len(arguments) > 1 else 200
    rounds = int(arguments[2]) if len(arguments) > 2 else 3
    if '--trace' in sys.argv:
        url = 'file://' + urllib.parse.quote(page)
        for name, link in SITUATIONS.items():
            trace_rows(url, name, link, 4, moves)
        return 0
    rounds_beside_floor(page, SITUATIONS, moves, rounds)
    return 0


if __name__ == '__main__':
    sys.exit(main())
