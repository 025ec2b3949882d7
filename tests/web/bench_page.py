#!/usr/bin/env python3
"""Benchmark (not a test): from an input event to the painted frame in
headless Chromium, for a drag of the fibre slider with real mouse events,
with 20 sinusoids and with the binary signal at 4x scale, at normal speed and
at 4x CPU throttling (Emulation.setCPUThrottlingRate); and the time from
opening the file to the first picture. On a shared machine, pin it to CPUs
of its own: taskset -c 12-14 bench_page.py ... (Chromium inherits it).
    bench_page.py PAGE.html [MOVES]"""
import os
import statistics
import sys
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

SITUATIONS = {
    '20 sinusoids': 'demo=sinusoids&count=20&from=400&to=700',
    'binary signal, 4x scale': 'demo=binary&scale=4&from=1300&to=1310&pulse=300',
}


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(round(p / 100 * (len(values) - 1))))]


def main():
    page = os.path.abspath(sys.argv[1])
    moves = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    url = 'file://' + urllib.parse.quote(page)
    print(f'{"situation":26} {"CPU":>4} {"median ms":>10} {"p99 ms":>8} {"max ms":>8} '
          f'{"work median":>12} {"work p99":>9} {"first picture ms":>17}')
    for rate in (1, 4):
        for name, link in SITUATIONS.items():
            browser = Browser('cs-CZ')
            try:
                browser.send('Emulation.setCPUThrottlingRate', rate=rate)
                browser.open(url + '#' + link)
                first = browser.evaluate('window.kvlFirstPicture')
                browser.evaluate(PROBE)
                x, y, w, h = browser.centre('fibre')
                y += h / 2
                browser.mouse('mouseMoved', x + 8, y)
                browser.mouse('mousePressed', x + 8, y, buttons=1, button='left', clicks=1)
                for i in range(moves):
                    # Back and forth over the slider, a few pixels a move.
                    t = (i % 100) / 100 if (i // 100) % 2 == 0 else 1 - (i % 100) / 100
                    browser.mouse('mouseMoved', x + 8 + t * (w - 16), y, buttons=1, button='left')
                    browser.evaluate('new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))')
                browser.mouse('mouseReleased', x + 8, y, button='left', clicks=1)
                latencies = browser.evaluate('window.kvlLatencies')
                work = browser.evaluate('window.kvlWork')
                print(f'{name:26} {rate:>3}x {statistics.median(latencies):10.2f} '
                      f'{percentile(latencies, 99):8.2f} {max(latencies):8.2f} {statistics.median(work):12.2f} '
                      f'{percentile(work, 99):9.2f} {first:17.0f}   ({len(latencies)} frames)')
            finally:
                browser.close()
    return 0


if __name__ == '__main__':
    sys.exit(main())
