"""What the page's latency benchmarks share (tests/web/bench_page.py,
tests/web/bench_link.py): the probe of an input event's time to its painted
frame, the floor page (the browser's own range input and a canvas of the
same size that draws one line), a drag of a slider with real mouse events
in headless Chromium, and the rounds of a page and its floor in turns with
their table.

Each figure is of all rounds together, the page and the floor measured in
turns, the floor first every other round, so that a change of the machine's
load falls on both; one round's p99 moves by several milliseconds from one
round to the next on a quiet machine (the rounds' range is printed too).
"missed" counts the frames later than 1.5 frames (25 ms): an update that
missed its frame."""
import json
import os
import statistics
import tempfile
import urllib.parse

from cdp import Browser

FRAME = 1000 / 60

# Each input event's time stamp, and the frame after its update: the time of
# the animation frame that paints the canvas, after the page has drawn it.
# Also the time until the page's own handler has finished (this listener
# comes after the page's): the event's dispatch and the page's work, the
# core's update and the canvas drawn, without the browser's frame.
PROBE = '''(() => {{
  window.kvlLatencies = [];
  window.kvlWork = [];
  document.getElementById("{slider}").addEventListener("input", (event) => {{
    const stamp = event.timeStamp;
    window.kvlWork.push(performance.now() - stamp);
    requestAnimationFrame(() => requestAnimationFrame((painted) =>
      window.kvlLatencies.push(performance.now() - stamp)));
  }});
}})()'''

# The page's slider and canvas as the floor copies them: the slider's place,
# size and range in CSS pixels, the canvas's in CSS and device pixels.
GEOMETRY = '''(() => {{
  const s = document.getElementById("{slider}"), c = document.getElementById("{canvas}");
  const r = s.getBoundingClientRect(), q = c.getBoundingClientRect();
  return {{sliderLeft: r.left, sliderTop: r.top, sliderWidth: r.width, sliderHeight: r.height,
          min: +s.min, max: +s.max, value: +s.value, step: s.step,
          canvasLeft: q.left, canvasTop: q.top, canvasCssWidth: q.width, canvasCssHeight: q.height,
          canvasWidth: c.width, canvasHeight: c.height}};
}})()'''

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


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(round(p / 100 * (len(values) - 1))))]


def settle(browser):
    browser.evaluate('new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))')


def drag(browser, slider, moves, trace=False):
    """Presses the slider's thumb and moves it back and forth over the slider,
    a few pixels a move, each move followed by two animation frames; traced,
    the renderer main thread's events during the moves."""
    x, y, w, h = browser.centre(slider)
    y += h / 2
    browser.mouse('mouseMoved', x + 8, y)
    browser.mouse('mousePressed', x + 8, y, buttons=1, button='left', clicks=1)
    if trace:
        browser.send('Tracing.start', categories=TRACE_CATEGORIES, transferMode='ReportEvents')
    for i in range(moves):
        t = (i % 100) / 100 if (i // 100) % 2 == 0 else 1 - (i % 100) / 100
        browser.mouse('mouseMoved', x + 8 + t * (w - 16), y, buttons=1, button='left')
        settle(browser)
    events = collect_trace(browser) if trace else None
    browser.mouse('mouseReleased', x + 8, y, button='left', clicks=1)
    return events


# The DevTools timeline's categories (as the Performance panel records them)
# and the renderer main thread's kinds of work that the trace sums.
TRACE_CATEGORIES = ('devtools.timeline,disabled-by-default-devtools.timeline,'
                    'disabled-by-default-devtools.timeline.frame,toplevel')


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


def measure(url, rate, moves, slider='fibre', canvas='drawing', geometry_wanted=False, trace=False):
    """Drags the slider of the page at url at CPU throttling `rate` (the
    slider scrolled to the middle of the window first): the latencies, the
    page's work, the first picture's time, (if wanted) the page's geometry and
    (if traced) the renderer main thread's events during the drag."""
    browser = Browser('cs-CZ')
    try:
        browser.send('Emulation.setCPUThrottlingRate', rate=rate)
        browser.open(url)
        first = browser.evaluate('window.kvlFirstPicture')
        browser.evaluate(f'document.getElementById("{slider}").scrollIntoView({{block: "center"}})')
        settle(browser)
        geometry = browser.evaluate(GEOMETRY.format(slider=slider, canvas=canvas)) if geometry_wanted else None
        browser.evaluate(PROBE.format(slider=slider))
        events = drag(browser, slider, moves, trace)
        return browser.evaluate('window.kvlLatencies'), browser.evaluate('window.kvlWork'), first, geometry, events
    finally:
        browser.close()


def row(name, rate, latencies, work, first, p99s):
    missed = sum(1 for v in latencies if v > 1.5 * FRAME)
    print(f'{name:34} {rate:>3}x {statistics.median(latencies):10.2f} '
          f'{percentile(latencies, 99):8.2f} {min(p99s):6.2f}-{max(p99s):<6.2f} {max(latencies):8.2f} '
          f'{missed:7} {statistics.median(work):12.2f} {percentile(work, 99):9.2f} {first:13.0f}   '
          f'({len(latencies)} frames)')


def load():
    return ' '.join(f'{v:.1f}' for v in os.getloadavg())


def rounds_beside_floor(page, situations, moves, rounds, slider='fibre', canvas='drawing', what='page',
                        floor_geometry=lambda g: g):
    """For each CPU rate (1x, 4x) and situation (name: the address after
    '#'), ROUNDS of the page at page and of its floor in turns; prints a row
    for each and the ratios of the page's median and p99 to the floor's."""
    url = 'file://' + urllib.parse.quote(os.path.abspath(page))
    print(f'{rounds} rounds of {moves} moves, the {what} and the floor in turns; load average {load()}')
    print(f'{"situation":34} {"CPU":>4} {"median ms":>10} {"p99 ms":>8} {"rounds p99":>13} {"max ms":>8} '
          f'{"missed":>7} {"work median":>12} {"work p99":>9} {"first ms":>13}')
    ratios = []
    with tempfile.TemporaryDirectory(prefix='kvl-floor-') as folder:
        floor = os.path.join(folder, 'floor.html')
        floor_url = 'file://' + urllib.parse.quote(floor)
        for rate in (1, 4):
            for name, address in situations.items():
                figures = {'page': ([], [], [], []), 'floor': ([], [], [], [])}
                geometry = None
                for r in range(rounds):
                    order = ('page', 'floor') if r % 2 == 0 or geometry is None else ('floor', 'page')
                    for which in order:
                        if which == 'page':
                            latencies, work, first, geometry, _ = measure(
                                url + '#' + address, rate, moves, slider, canvas, True)
                            geometry = floor_geometry(geometry)
                            with open(floor, 'w') as f:
                                f.write(FLOOR.format(**geometry))
                        else:
                            latencies, work, first, *_ = measure(floor_url, rate, moves)
                        all_latencies, all_work, firsts, p99s = figures[which]
                        all_latencies += latencies
                        all_work += work
                        firsts.append(first or 0)
                        p99s.append(percentile(latencies, 99))
                for which, label in (('page', name),
                                     ('floor', f'  floor ({geometry["canvasWidth"]}x{geometry["canvasHeight"]} canvas)')):
                    latencies, work, firsts, p99s = figures[which]
                    row(label, rate, latencies, work, statistics.median(firsts), p99s)
                page_latencies, floor_latencies = figures['page'][0], figures['floor'][0]
                ratios.append((name, rate, statistics.median(page_latencies) / statistics.median(floor_latencies),
                               percentile(page_latencies, 99) / percentile(floor_latencies, 99)))
    print(f'{what} / floor:')
    for name, rate, median, p99 in ratios:
        print(f'  {name:32} {rate:>3}x  median {median:.3f}  p99 {p99:.3f}')
    print(f'load average {load()}')
