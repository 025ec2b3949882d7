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
told), and their figures are of all rounds together: one round's p99 moves by
several milliseconds from one round to the next on a quiet machine (the
rounds' range is printed too). "missed" counts the frames later than 1.5
frames (25 ms): an update that missed its frame.
With --trace it records instead, at 4x throttling, a DevTools timeline trace
(Tracing.start with the devtools.timeline categories) of a drag on the page
and on the floor, and prints the renderer main thread's time a move by kind
(script, style, layout, paint, the commit), the longest task and the layouts
that script forced.
    bench_page.py PAGE.html [MOVES] [ROUNDS]
    bench_page.py PAGE.html [MOVES] --trace"""
import json
import os
import statistics
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402

# Each input event's time stamp, and the frame after its update: the time of
# the animation frame that paints the canvas, after the page has drawn it.
# Also the time until the page's own handler has finished (this listener
# comes after the page's): the event's dispatch and the page's work, the
# core's update and the canvas drawn, without the browser's frame.
PROBE = '''(() => {
  window.kvlLatencies = [];
  window.kvlWork = [];
  document.getElementById("fibre").addEventListener("input", (event) => {
    const stamp = event.timeStamp;
    window.kvlWork.push(performance.now() - stamp);
    requestAnimationFrame(() => requestAnimationFrame((painted) =>
      window.kvlLatencies.push(performance.now() - stamp)));
  });
})()'''

# The page's slider and canvas as the floor copies them: the slider's place,
# size and range in CSS pixels, the canvas's in CSS and device pixels.
GEOMETRY = '''(() => {
  const s = document.getElementById("fibre"), c = document.getElementById("drawing");
  const r = s.getBoundingClientRect(), q = c.getBoundingClientRect();
  return {sliderLeft: r.left, sliderTop: r.top, sliderWidth: r.width, sliderHeight: r.height,
          min: +s.min, max: +s.max, value: +s.value, step: s.step,
          canvasLeft: q.left, canvasTop: q.top, canvasCssWidth: q.width, canvasCssHeight: q.height,
          canvasWidth: c.width, canvasHeight: c.height};
})()'''

# The floor: the browser's own range input and a canvas, nothing else; the
# handler clears the canvas and strokes one line where the slider says.
FLOOR = '''<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>floor</title>
<style>
body {{ margin: 0; }}
canvas {{ position: absolute; left: {canvasLeft}px; top: {canvasTop}px;
  width: {canvasCssWidth}px; height: {canvasCssHeight}px; background: #fff; }}
input {{ position: absolute; left: {sliderLeft}px; top: {sliderTop}px;
  width: {sliderWidth}px; height: {sliderHeight}px; margin: 0; }}
</style></head><body>
<canvas id="drawing" width="{canvasWidth}" height="{canvasHeight}"></canvas>
<input type="range" id="fibre" min="{min}" max="{max}" step="{step}" value="{value}">
<script>
const slider = document.getElementById("fibre"), canvas = document.getElementById("drawing");
const context = canvas.getContext("2d");
function draw() {{
  const x = (slider.value - slider.min) / (slider.max - slider.min) * canvas.width;
  context.fillStyle = "#fff";
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.strokeStyle = "#000";
  context.lineWidth = 2;
  context.beginPath();
  context.moveTo(x, 0);
  context.lineTo(x, canvas.height);
  context.stroke();
}}
slider.addEventListener("input", draw);
draw();
window.kvlFirstPicture = performance.now();
window.kvlReady = true;
</script></body></html>
'''

SITUATIONS = {
    '20 sinusoids': 'demo=sinusoids&count=20&from=400&to=700',
    'binary signal, 4x scale': 'demo=binary&scale=4&from=1300&to=1310&pulse=300',
}


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(round(p / 100 * (len(values) - 1))))]


# The DevTools timeline's categories (as the Performance panel records them)
# and the renderer main thread's kinds of work that the trace sums.
TRACE_CATEGORIES = ('devtools.timeline,disabled-by-default-devtools.timeline,'
                    'disabled-by-default-devtools.timeline.frame,toplevel')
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


def collect_trace(browser):
    """Ends the trace; the renderer main thread's complete events."""
    browser.send('Tracing.end')
    events = []
    messages = iter(browser.events)
    browser.events = []
    while True:
        message = next(messages, None)
        if message is None:
            message = json.loads(browser.socket.recv())
        if message.get('method') == 'Tracing.dataCollected':
            events += message['params']['value']
        elif message.get('method') == 'Tracing.tracingComplete':
            break
    main = {(e['pid'], e['tid']) for e in events
            if e.get('ph') == 'M' and e.get('name') == 'thread_name' and e['args']['name'] == 'CrRendererMain'}
    return [e for e in events if (e.get('pid'), e.get('tid')) in main and e.get('ph') == 'X' and 'dur' in e]


def measure(url, rate, moves, geometry_wanted=False, trace=False):
    """Drags the fibre slider of the page at url: the latencies, the page's
    work, the first picture's time, (if wanted) the page's geometry and (if
    traced) the renderer main thread's events during the drag."""
    browser = Browser('cs-CZ')
    try:
        browser.send('Emulation.setCPUThrottlingRate', rate=rate)
        browser.open(url)
        first = browser.evaluate('window.kvlFirstPicture')
        geometry = browser.evaluate(GEOMETRY) if geometry_wanted else None
        browser.evaluate(PROBE)
        x, y, w, h = browser.centre('fibre')
        y += h / 2
        browser.mouse('mouseMoved', x + 8, y)
        browser.mouse('mousePressed', x + 8, y, buttons=1, button='left', clicks=1)
        if trace:
            browser.send('Tracing.start', categories=TRACE_CATEGORIES, transferMode='ReportEvents')
        for i in range(moves):
            # Back and forth over the slider, a few pixels a move.
            t = (i % 100) / 100 if (i // 100) % 2 == 0 else 1 - (i % 100) / 100
            browser.mouse('mouseMoved', x + 8 + t * (w - 16), y, buttons=1, button='left')
            browser.evaluate('new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))')
        events = collect_trace(browser) if trace else None
        browser.mouse('mouseReleased', x + 8, y, button='left', clicks=1)
        return (browser.evaluate('window.kvlLatencies'), browser.evaluate('window.kvlWork'), first,
                geometry, events)
    finally:
        browser.close()


def trace_rows(url, situation, link, rate, moves):
    """The renderer main thread's time a move, by kind, for the page and the
    floor (traced: the tracing itself slows both)."""
    totals = {}
    with tempfile.TemporaryDirectory(prefix='kvl-floor-') as folder:
        for which in ('page', 'floor'):
            if which == 'page':
                *_, geometry, events = measure(url + '#' + link, rate, moves, True, True)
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


def row(name, rate, latencies, work, first, p99s):
    missed = sum(1 for v in latencies if v > 1.5 * FRAME)
    print(f'{name:34} {rate:>3}x {statistics.median(latencies):10.2f} '
          f'{percentile(latencies, 99):8.2f} {min(p99s):6.2f}-{max(p99s):<6.2f} {max(latencies):8.2f} '
          f'{missed:7} {statistics.median(work):12.2f} {percentile(work, 99):9.2f} {first:13.0f}   '
          f'({len(latencies)} frames)')


FRAME = 1000 / 60


def main():
    arguments = [a for a in sys.argv[1:] if a != '--trace']
    page = os.path.abspath(arguments[0])
    moves = int(arguments[1]) if len(arguments) > 1 else 200
    rounds = int(arguments[2]) if len(arguments) > 2 else 3
    url = 'file://' + urllib.parse.quote(page)
    if '--trace' in sys.argv:
        for name, link in SITUATIONS.items():
            trace_rows(url, name, link, 4, moves)
        return 0
    print(f'{rounds} rounds of {moves} moves, the page and the floor in turns; load average '
          f'{" ".join(f"{v:.1f}" for v in os.getloadavg())}')
    print(f'{"situation":34} {"CPU":>4} {"median ms":>10} {"p99 ms":>8} {"rounds p99":>13} {"max ms":>8} '
          f'{"missed":>7} {"work median":>12} {"work p99":>9} {"first ms":>13}')
    ratios = []
    with tempfile.TemporaryDirectory(prefix='kvl-floor-') as folder:
        floor = os.path.join(folder, 'floor.html')
        floor_url = 'file://' + urllib.parse.quote(floor)
        for rate in (1, 4):
            for name, link in SITUATIONS.items():
                # Rounds of the page and the floor in turns, the floor first
                # every other round, so that a change of the machine's load
                # falls on both; the figures are of all rounds together.
                figures = {'page': ([], [], [], []), 'floor': ([], [], [], [])}
                geometry = None
                for r in range(rounds):
                    order = ('page', 'floor') if r % 2 == 0 or geometry is None else ('floor', 'page')
                    for which in order:
                        if which == 'page':
                            latencies, work, first, geometry, _ = measure(url + '#' + link, rate, moves, True)
                            with open(floor, 'w') as f:
                                f.write(FLOOR.format(**geometry))
                        else:
                            latencies, work, first, *_ = measure(floor_url, rate, moves)
                        all_latencies, all_work, firsts, p99s = figures[which]
                        all_latencies += latencies
                        all_work += work
                        firsts.append(first)
                        p99s.append(percentile(latencies, 99))
                for which, label in (('page', name),
                                     ('floor', f'  floor ({geometry["canvasWidth"]}x{geometry["canvasHeight"]} canvas)')):
                    latencies, work, firsts, p99s = figures[which]
                    row(label, rate, latencies, work, statistics.median(firsts), p99s)
                page_latencies, floor_latencies = figures['page'][0], figures['floor'][0]
                ratios.append((name, rate, statistics.median(page_latencies) / statistics.median(floor_latencies),
                               percentile(page_latencies, 99) / percentile(floor_latencies, 99)))
    print('page / floor:')
    for name, rate, median, p99 in ratios:
        print(f'  {name:32} {rate:>3}x  median {median:.3f}  p99 {p99:.3f}')
    print(f'load average {" ".join(f"{v:.1f}" for v in os.getloadavg())}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
