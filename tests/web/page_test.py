#!/usr/bin/env python3
"""The web page in Debian's headless Chromium, driven with real input events
through the DevTools protocol: opened from disk, both demonstrations, the
keys and Tab order, the lock, a mouse drag and a touch drag, the language,
the data export against the native core's, the address round trip and
hostile addresses, the reference trace (Ctrl+K, Ctrl+R) in the picture and
the data, the key list, "Kopírovat obrázek", and no script error anywhere;
then on phones, tablets, laptops and zoomed windows (the browser's device
emulation, touch screens with real taps): whole display texts, target sizes,
the drawing in view beside the control being moved, the step buttons, a
sideways swipe, the dark and high-contrast schemes and the layout shift as
the page starts. With KVL_PAGE_SCREENSHOTS=DIR it saves each device's
screenshot there.
    page_test.py PAGE.html NATIVE_SCENE_DUMP"""
import glob
import os
import subprocess
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402

failures = []


def check(condition, what):
    print(('ok   ' if condition else 'FAIL ') + what)
    if not condition:
        failures.append(what)


def value(browser, element_id):
    return browser.evaluate(f'document.getElementById("{element_id}").value')


def focus_by_tab(browser, element_id, limit=30):
    """Tab until the element has the focus; the ids passed on the way."""
    passed = []
    for _ in range(limit):
        browser.key('Tab', key_code=9)
        focused = browser.evaluate('document.activeElement.id')
        passed.append(focused)
        if focused == element_id:
            return passed
    return passed


def press(browser, key, key_code):
    browser.key(key, key_code=key_code)


def svg_ok(path):
    """An SVG document of the picture's size with the traces as lines."""
    import xml.etree.ElementTree as ET
    root = ET.parse(path).getroot()
    lines = root.findall('.//{http://www.w3.org/2000/svg}line')
    return root.get('width') == '989' and len(lines) > 100


def png_ok(path):
    data = open(path, 'rb').read()
    width = int.from_bytes(data[16:20], 'big')
    return data[:8] == b'\x89PNG\r\n\x1a\n' and width == 989


def compare_csv(page_csv, native_csv):
    a, b = page_csv.strip('\n').split('\n'), native_csv.strip('\n').split('\n')
    if len(a) != len(b):
        return f'{len(a)} lines against {len(b)}'
    for line_a, line_b in zip(a, b):
        if line_a == line_b:
            continue
        fields_a, fields_b = line_a.split(','), line_b.split(',')
        if len(fields_a) != len(fields_b) or line_a.startswith('#'):
            return f'{line_a!r} against {line_b!r}'
        for x, y in zip(fields_a, fields_b):
            if x == y:
                continue
            try:
                fx, fy = float(x), float(y)
            except ValueError:
                return f'{x!r} against {y!r}'
            # Within a few units in the last place of the traces' scale (1):
            # another libm's sin and pow, summed over up to 20 sinusoids
            # whose sum may cancel to far below 1.
            if abs(fx - fy) > 64 * 2.0 ** -52 * max(abs(fx), abs(fy), 1.0):
                return f'{x} against {y}'
    return None


def wait_for_file(directory, suffix):
    """The first file of that suffix downloaded into the directory, or None."""
    for _ in range(100):
        found = glob.glob(os.path.join(directory, '*.' + suffix))
        if found:
            time.sleep(0.2)
            return found[0]
        time.sleep(0.1)
    return None


# The pixels of the drawing in the reference's vermilion (0xd55e00), also
# where the canvas shades them at a line's edge; the black and grey of the
# other traces never count.
ORANGE_PIXELS = """(() => {
  const c = document.getElementById("drawing");
  const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
  let n = 0;
  for (let i = 0; i < d.length; i += 4)
    if (d[i] > 180 && d[i + 1] > 50 && d[i + 1] < 140 && d[i + 2] < 60) ++n;
  return n;
})()"""


def ctrl(browser, letter, shift=False):
    """Ctrl (+ Shift) and a letter, as the keyboard sends them."""
    key = letter.upper() if shift else letter
    browser.key(key, code='Key' + letter.upper(), key_code=ord(letter.upper()), modifiers=2 | (8 if shift else 0))


def open_menu(browser, index):
    """Opens the menu bar's menu with a click on its title."""
    x, y, w, h = browser.evaluate(f'(() => {{ const r = document.querySelectorAll(".menu > summary")[{index}]'
                                  '.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()')
    browser.click(x + w / 2, y + h / 2)


def legend(browser):
    return browser.evaluate('document.getElementById("referenceLegend").hidden ? null : '
                            'document.getElementById("referenceText").textContent')


def reference_keys_and_copy(url, scene_dump):
    """The reference trace, the key list and the copied picture, with real
    keys and clicks."""
    browser = Browser('cs-CZ')
    try:
        browser.send('Browser.grantPermissions', permissions=['clipboardReadWrite', 'clipboardSanitizedWrite'])
        browser.open(url + '#demo=sinusoids&count=20&fibre=0&from=400&to=1600')
        check(browser.evaluate(ORANGE_PIXELS) == 0 and legend(browser) is None, 'no reference at the start')

        # Ctrl+K keeps the output: drawn behind it (a wider pen shows on
        # both sides of the trace that has not moved), with its legend.
        ctrl(browser, 'k')
        kept = browser.evaluate(ORANGE_PIXELS)
        text = legend(browser) or ''
        check(kept > 500, f'Ctrl+K draws the reference behind the output ({kept} vermilion pixels)')
        check(text.startswith('Referenční průběh (oranžový):') and '0.000 mm' in text,
              f'... with its legend: {text}')
        check(browser.evaluate('document.getElementById("referenceKept").checked'), '... ticked in "Zobrazení"')
        time.sleep(0.3)
        kept_link = browser.evaluate('location.hash.slice(1)')

        # The output moves away from the reference; the legend keeps the
        # settings the reference was kept with.
        browser.evaluate('document.getElementById("fibre").focus()')
        press(browser, 'End', 35)
        moved = browser.evaluate(ORANGE_PIXELS)
        check(moved > kept + 2000, f'the reference stays where it was ({kept} -> {moved} vermilion pixels)')
        check(value(browser, 'fibreValue') == '0.951 mm' and '0.000 mm' in (legend(browser) or ''),
              'the legend keeps the reference\'s settings')

        # The data export with the reference's column, as the window writes it.
        time.sleep(0.3)
        link = browser.evaluate('location.hash.slice(1)')
        ctrl(browser, 'e')
        path = wait_for_file(browser.downloads, 'csv')
        check(path is not None, 'Ctrl+E downloads the data with the reference')
        if path:
            page_csv = open(path, encoding='utf-8').read()
            native = subprocess.run([scene_dump, 'csv', link, kept_link], capture_output=True, text=True,
                                    check=True).stdout
            header = [line for line in page_csv.split('\n') if line and not line.lstrip('\ufeff').startswith('#')][0]
            check(header.endswith(',reference'), f'the CSV has the reference column: {header}')
            difference = compare_csv(page_csv, native)
            check(difference is None, f'the CSV equals the native core\'s with the reference ({difference})')

        # The saved picture (SVG, the core's writer) has it, and its legend
        # in the caption, as the window's saved pictures.
        open_menu(browser, 0)
        x, y, w, h = browser.centre('saveSvg')
        browser.click(x + w / 2, y + h / 2)
        path = wait_for_file(browser.downloads, 'svg')
        svg = open(path, encoding='utf-8').read() if path else ''
        check('stroke="#d55e00"' in svg and 'Referenční průběh (oranžový):' in svg,
              'the saved SVG has the reference and its legend in the caption')

        # The other demonstration does not show it; back, it is there again.
        x, y, w, h = browser.centre('modeBinary')
        browser.click(x + w / 2, y + h / 2)
        check(browser.evaluate(ORANGE_PIXELS) == 0 and legend(browser) is None,
              '"Binární signál" does not show a reference of "Sinusovky"')
        x, y, w, h = browser.centre('modeSinusoids')
        browser.click(x + w / 2, y + h / 2)
        check(browser.evaluate(ORANGE_PIXELS) == moved and legend(browser) is not None,
              'back in "Sinusovky" the reference is drawn again')

        # Ctrl+K again lets it go; the menu's check box keeps one again.
        ctrl(browser, 'k')
        check(browser.evaluate(ORANGE_PIXELS) == 0 and legend(browser) is None, 'Ctrl+K again lets it go')
        open_menu(browser, 2)
        x, y, w, h = browser.centre('referenceKept')
        browser.click(x + w / 2, y + h / 2)
        check(browser.evaluate(ORANGE_PIXELS) > 0 and '0.951 mm' in (legend(browser) or ''),
              'the check box in "Zobrazení" keeps the output shown now')
        check(not browser.evaluate('document.querySelector(".menu[open]")'), '... and closes the menu')

        # Ctrl+R: the start settings, without the reference.
        ctrl(browser, 'r')
        check(browser.evaluate('window.kvlReady === true') and value(browser, 'fibre') == '0',
              'Ctrl+R gives the start settings (the page is not reloaded)')
        check(browser.evaluate(ORANGE_PIXELS) == 0 and legend(browser) is None
              and not browser.evaluate('document.getElementById("referenceKept").checked'),
              'Ctrl+R clears the reference')

        # The key list: from the help menu, the page's keys in the window's
        # style; Escape closes it.
        open_menu(browser, 4)
        x, y, w, h = browser.centre('helpShortcuts')
        browser.click(x + w / 2, y + h / 2)
        rows = browser.evaluate('[...document.querySelectorAll("#dialog[open] table.keys tr")]'
                                '.map(r => [r.cells[0].textContent, r.cells[1].textContent])') or []
        keys = dict(rows)
        check(browser.evaluate('document.querySelector("#dialog h2").textContent') == 'Klávesové zkratky',
              'Nápověda -> Klávesové zkratky opens the key list')
        for shortcut, action in (('Ctrl+K', 'Připnout výstup jako referenci'), ('Ctrl+R', 'Výchozí nastavení'),
                                 ('Ctrl+Shift+C', 'Kopírovat obrázek'), ('Ctrl+E', 'Exportovat data…'),
                                 ('F1', 'O modelu…'), ('Esc', 'Ukončí celou obrazovku; zavře okno nápovědy'),
                                 ('Home, End', 'Posuvník na začátek, na konec')):
            check(keys.get(shortcut) == action, f'the key list: {shortcut} = {keys.get(shortcut)!r}')
        check('F10' not in keys and not any(k.startswith('Alt') for k in keys),
              'no keys of a menu bar the page does not have')
        press(browser, 'Escape', 27)
        check(not browser.evaluate('document.getElementById("dialog").open'), 'Escape closes the key list')

        # In English: the list and the legend from the same catalogue.
        open_menu(browser, 3)
        x, y, w, h = browser.centre('english')
        browser.click(x + w / 2, y + h / 2)
        ctrl(browser, 'k')
        check((legend(browser) or '').startswith('Reference trace (orange): Optical fibre length:'),
              f'the legend in English: {legend(browser)}')
        ctrl(browser, 'k')
        open_menu(browser, 4)
        x, y, w, h = browser.centre('helpShortcuts')
        browser.click(x + w / 2, y + h / 2)
        rows = dict(browser.evaluate('[...document.querySelectorAll("#dialog[open] table.keys tr")]'
                                     '.map(r => [r.cells[0].textContent, r.cells[1].textContent])') or [])
        check(browser.evaluate('document.querySelector("#dialog h2").textContent') == 'Keyboard Shortcuts'
              and rows.get('Ctrl+K') == 'Pin Output as Reference'
              and rows.get('Esc') == 'Leaves full screen; closes a help window',
              f'the key list in English: {rows.get("Ctrl+K")!r}, {rows.get("Esc")!r}')
        press(browser, 'Escape', 27)
        open_menu(browser, 3)
        x, y, w, h = browser.centre('czech')
        browser.click(x + w / 2, y + h / 2)

        # "Kopírovat obrázek" (Ctrl+Shift+C): the picture as saved, PNG on
        # the clipboard, read back.
        ctrl(browser, 'c', shift=True)
        browser.wait_for('document.getElementById("status").textContent !== ""', timeout=10)
        status = browser.evaluate('document.getElementById("status").textContent')
        check(status == 'Obrázek je ve schránce.', f'Ctrl+Shift+C copies the picture: {status}')
        png = browser.evaluate("""(async () => {
          const items = await navigator.clipboard.read();
          const bytes = new Uint8Array(await (await items[0].getType("image/png")).arrayBuffer());
          return Array.from(bytes.slice(0, 24)); })()""")
        check(bytes(png[:8]) == b'\x89PNG\r\n\x1a\n' and int.from_bytes(bytes(png[16:20]), 'big') == 989
              and int.from_bytes(bytes(png[20:24]), 'big') > 319,
              'the clipboard holds a PNG of the picture with its caption')

        # Where the browser has no clipboard for pictures, or refuses it,
        # the command is still offered and says so.
        check(browser.evaluate('document.getElementById("copyPicture").textContent') == 'Kopírovat obrázek',
              '"Kopírovat obrázek" is in "Soubor"')
        for setup, expected in (
                ('navigator.clipboard.write = () => Promise.reject(new DOMException("denied", "NotAllowedError"))',
                 'Obrázek se nepodařilo zkopírovat do schránky.'),
                ('window.ClipboardItem = undefined',
                 'Tento prohlížeč stránce nedovoluje kopírovat obrázky do schránky; uložte obrázek (PNG).')):
            browser.evaluate(setup + '; document.getElementById("status").textContent = ""')
            open_menu(browser, 0)
            x, y, w, h = browser.centre('copyPicture')
            browser.click(x + w / 2, y + h / 2)
            browser.wait_for('document.getElementById("status").textContent !== ""', timeout=10)
            status = browser.evaluate('document.getElementById("status").textContent')
            check(status == expected, f'a refused copy says so: {status}')
        errors = browser.errors()
        check(not errors, f'no script errors with the reference, the key list and the clipboard: {errors}')
    finally:
        browser.close()


# --- devices: the layout at each size, by finger, in each colour scheme ----------
# name, width, height (CSS px), device pixel ratio, a touch screen. The zooms
# are a 1280 x 900 window at 200 % and 400 %.
DEVICES = (
    ('phone', 360, 780, 3, True),
    ('phone-landscape', 780, 360, 3, True),
    ('tablet', 768, 1024, 2, True),
    ('tablet-landscape', 1024, 768, 2, True),
    ('laptop', 1366, 768, 1, False),
    ('laptop-window', 1366, 625, 1, False),  # the browser's window on that screen
    ('desktop', 1920, 1080, 1, False),
    ('zoom-200', 640, 450, 2, False),
    ('zoom-400', 320, 225, 4, False),
)

SLIDERS = ('sinusoidCount', 'fibre', 'from', 'to', 'pulse', 'graphScale')

# The page's layout shift since it was opened: the browser's entries summed
# (nothing is put in meanwhile; the emulated screen marks its entries as
# after an input, so that mark is not heeded).
LAYOUT_SHIFT = """new Promise((resolve) => {
  let sum = 0;
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) sum += e.value;
  }).observe({ type: 'layout-shift', buffered: true });
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => resolve(sum), 300)));
})"""

# Every display whose text does not fit its box, with the widths.
CUT_DISPLAYS = """[...document.querySelectorAll('output')].filter((o) => {
  const r = o.getBoundingClientRect();
  return o.scrollWidth > o.clientWidth || o.scrollHeight > o.clientHeight + 1 || r.left < 0 || r.right > innerWidth + 0.5;
}).map((o) => o.id + ' ' + o.scrollWidth + '/' + o.clientWidth + ' ' + JSON.stringify(o.value))"""

# Every target a pointer can hit (the label of a radio button or a check box
# takes the tap too), with its size, in every menu opened in turn.
TARGETS = """(() => {
  const found = new Map();
  const measure = () => {
    for (const e of document.querySelectorAll('input, select, button, summary, label[for], textarea')) {
      const target = (e.type === 'radio' || e.type === 'checkbox') && e.closest('label') || e;
      const r = target.getBoundingClientRect();
      if (r.width === 0 || r.height === 0 || getComputedStyle(e).visibility === 'hidden') continue;
      found.set(target, [e.id || target.textContent.trim().slice(0, 24) || e.tagName, Math.round(r.width * 10) / 10,
                         Math.round(r.height * 10) / 10]);
    }
  };
  measure();
  for (const menu of document.querySelectorAll('details.menu')) { menu.open = true; measure(); menu.open = false; }
  return [...found.values()];
})()"""


# The pairs of targets that overlap (the menus closed): one would take the
# other's taps.
OVERLAPS = """(() => {
  const boxes = [];
  for (const e of document.querySelectorAll('input, select, button, summary, label[for]')) {
    const target = (e.type === 'radio' || e.type === 'checkbox') && e.closest('label') || e;
    const r = target.getBoundingClientRect();
    if (e.closest('details:not([open]) > :not(summary)')) continue;
    if (r.width > 0 && r.height > 0 && !boxes.some((b) => b[0] === target)) boxes.push([target, r, e.id || target.textContent.trim()]);
  }
  const out = [];
  for (let i = 0; i < boxes.length; ++i)
    for (let j = i + 1; j < boxes.length; ++j) {
      const a = boxes[i][1], b = boxes[j][1];
      if (a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5)
        out.push(boxes[i][2] + ' / ' + boxes[j][2]);
    }
  return out;
})()"""

def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


# Each text's colour and the colour behind it (the first opaque background
# of it or its ancestors), as the browser computes them.
TEXT_COLOURS = """(() => {
  const rgb = (c) => { const m = c.match(/[\\d.]+/g).map(Number); return m.length > 3 && m[3] === 0 ? null : m.slice(0, 3); };
  const out = [];
  for (const e of document.querySelectorAll('#main *, #menubar summary')) {
    if (![...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim())) continue;
    const r = e.getBoundingClientRect();
    if (r.width === 0 || r.height === 0) continue;
    let back = null;
    for (let a = e; a && !back; a = a.parentElement) back = rgb(getComputedStyle(a).backgroundColor);
    back = back || rgb(getComputedStyle(document.documentElement).backgroundColor) || [255, 255, 255];
    out.push([e.id || e.tagName + ' ' + e.textContent.trim().slice(0, 20), rgb(getComputedStyle(e).color), back]);
  }
  return out;
})()"""

# The drawing's paper (its bottom right corner, away from the formula) and
# its darkest pixel, and the page's background.
DRAWING_COLOURS = """(() => {
  const c = document.getElementById('drawing');
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let dark = [255, 255, 255], darkest = 3 * 255;
  for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] < darkest) { darkest = d[i] + d[i + 1] + d[i + 2]; dark = [d[i], d[i + 1], d[i + 2]]; }
  const page = getComputedStyle(document.body).backgroundColor.match(/\\d+/g).slice(0, 3).map(Number);
  const n = d.length - 4;
  return [[d[n], d[n + 1], d[n + 2]], dark, page];
})()"""


def tap(browser, element_id, hold=0.0):
    """A finger on the element's centre, lifted after hold seconds."""
    x, y, w, h = browser.centre(element_id)
    point = {'x': x + w / 2, 'y': y + h / 2, 'radiusX': 5, 'radiusY': 5}
    browser.send('Input.dispatchTouchEvent', type='touchStart', touchPoints=[point])
    if hold:
        time.sleep(hold)
    browser.send('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[])
    time.sleep(0.05)


def emulate(browser, width, height, ratio, touch, media=()):
    browser.send('Emulation.setDeviceMetricsOverride', width=width, height=height, deviceScaleFactor=ratio,
                 mobile=touch)
    browser.send('Emulation.setTouchEmulationEnabled', enabled=touch, maxTouchPoints=5 if touch else 1)
    browser.send('Emulation.setEmulatedMedia', features=list(media))


def screenshot(browser, path, width, height, ratio):
    import base64
    x, y = browser.evaluate('[scrollX, scrollY]')
    shot = browser.send('Page.captureScreenshot', format='png',
                        clip={'x': x, 'y': y, 'width': width, 'height': height, 'scale': 1 / ratio})
    with open(path, 'wb') as f:
        f.write(base64.b64decode(shot['data']))


def devices(url):
    """Each device's layout: whole display texts, target sizes, the drawing in
    view beside the control being moved, the formula apart from the traces,
    no layout shift as the page starts, the step buttons by finger and key,
    a sideways swipe kept in the page, the dark and the high-contrast scheme."""
    shots = os.environ.get('KVL_PAGE_SCREENSHOTS')
    browser = Browser('cs-CZ')
    try:
        for name, width, height, ratio, touch in DEVICES:
            emulate(browser, width, height, ratio, touch)
            browser.send('Page.navigate', url='about:blank')
            browser.open(url)
            shift = browser.evaluate(LAYOUT_SHIFT)
            check(shift < 0.01, f'{name}: no layout shift as the page starts ({shift:.4f})')
            if not touch and width >= 1009:
                drawn = browser.evaluate('document.getElementById("drawing").clientWidth')
                check(drawn == 989, f'{name}: the drawing at the window\'s 989 px ({drawn})')
            wide = browser.evaluate('document.documentElement.scrollWidth')
            check(wide <= width, f'{name}: nothing wider than the screen ({wide} px for {width})')
            for mode in ('modeSinusoids', 'modeBinary'):
                browser.evaluate(f'document.getElementById("{mode}").click()')
                cut = browser.evaluate(CUT_DISPLAYS)
                check(not cut, f'{name}, {mode}: every display shows its whole text {cut}')
            least = 44 if touch else 24
            small = [t for t in browser.evaluate(TARGETS) if t[1] < least - 0.01 or t[2] < least - 0.01]
            check(not small, f'{name}: every target at least {least} x {least} px {small}')
            overlapping = browser.evaluate(OVERLAPS)
            check(not overlapping, f'{name}: no target over another {overlapping}')
            # The drawing and the control a finger moves, in view together and
            # the control not under the drawing.
            hidden = []
            for slider in SLIDERS:
                seen = browser.evaluate(f"""(() => {{
                  const s = document.getElementById("{slider}"); s.focus(); s.scrollIntoView({{ block: "nearest" }});
                  const r = s.getBoundingClientRect(), c = document.getElementById("drawing").getBoundingClientRect();
                  const under = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
                  return c.top >= -0.5 && c.bottom <= innerHeight + 0.5 && r.top >= -0.5 && r.bottom <= innerHeight + 0.5
                    && under === s; }})()""")
                if not seen:
                    hidden.append(slider)
            check(not hidden, f'{name}: the drawing in view with each slider {hidden}')
            if shots and name.startswith('phone'):
                screenshot(browser, os.path.join(shots, f'page-{name}-scrolled.png'), width, height, ratio)
            # The formula: within the drawing where the drawing has the window's
            # size; else beside it at its own size, off the traces.
            formula = browser.evaluate("""(() => {
              const box = document.getElementById("formulaBox"), c = document.getElementById("drawing");
              const f = box.querySelector("canvas").getBoundingClientRect(), d = c.getBoundingClientRect();
              return [box.hidden, f.width, f.height, box.querySelector("canvas").width, d.width, f.top >= d.bottom || f.bottom <= d.top]; })()""")
            apart, shown_width, shown_height, own_width, drawing_width, off = formula
            if drawing_width >= 989:
                check(apart, f'{name}: the formula drawn within a drawing of the window\'s size')
            else:
                check(not apart and shown_width >= own_width and off,
                      f'{name}: the formula beside the drawing at {shown_width:.0f} x {shown_height:.0f} px '
                      f'(its own width {own_width}), off the traces')
            if shots:
                browser.evaluate('scrollTo(0, 0)')
                screenshot(browser, os.path.join(shots, f'page-{name}.png'), width, height, ratio)
            browser.evaluate('document.getElementById("modeSinusoids").click()')

            # The step buttons: a tap a step, held they repeat; disabled with
            # their slider; Enter on one a step.
            browser.evaluate('document.getElementById("fibre").scrollIntoView({block: "center"})')
            time.sleep(0.1)
            before = int(value(browser, 'fibre'))
            if touch:
                tap(browser, 'fibreUp')
            else:
                x, y, w, h = browser.centre('fibreUp')
                browser.click(x + w / 2, y + h / 2)
            after = int(value(browser, 'fibre'))
            check(after == before + 1 and value(browser, 'fibreValue') == '0.001 mm',
                  f'{name}: a {"tap" if touch else "click"} on + moves the fibre one step ({before} -> {after})')
            if touch:
                tap(browser, 'fibreUp', hold=1.0)
                held = int(value(browser, 'fibre'))
                check(5 <= held - after < 40, f'{name}: + held for a second repeats ({after} -> {held})')
                tap(browser, 'fibreDown')
                check(int(value(browser, 'fibre')) == held - 1, f'{name}: a tap on - moves one step back')
                label = browser.evaluate('document.getElementById("fibreDown").getAttribute("aria-label")')
                check(label == 'Délka optického vlákna, o krok méně', f'{name}: the - button\'s name: {label}')
                check(browser.evaluate('document.getElementById("pulseUp").disabled'),
                      f'{name}: the disabled pulse length\'s buttons are disabled')
                # A swipe to the right from the screen's left edge over the
                # drawing and over the glass choice (Chromium goes back a page
                # on it where the page lets it): the page stays.
                browser.evaluate('window.kvlSwiped = false')
                for target in ('drawing', 'material'):
                    x, y, w, h = browser.centre(target)
                    browser.touch_drag(2, y + h / 2, width - 2, steps=30)
                    time.sleep(0.5)
                    check(browser.evaluate('window.kvlSwiped === false && scrollX === 0'),
                          f'{name}: a swipe to the right over "{target}" stays in the page')
                    if not browser.evaluate('window.kvlSwiped === false'):
                        browser.open(url)
            else:
                browser.evaluate('document.getElementById("fibreDown").focus()')
                browser.key('Enter', key_code=13, text='\r')
                check(int(value(browser, 'fibre')) == before, f'{name}: Enter on - moves one step back')

        # The colour schemes, on the laptop and the phone.
        for name, width, height, ratio, touch in (DEVICES[4], DEVICES[0]):
            for media in ([{'name': 'prefers-color-scheme', 'value': 'dark'}],
                          [{'name': 'prefers-contrast', 'value': 'more'}],
                          [{'name': 'prefers-color-scheme', 'value': 'dark'}, {'name': 'prefers-contrast', 'value': 'more'}]):
                what = ', '.join(f'{m["name"]}: {m["value"]}' for m in media)
                emulate(browser, width, height, ratio, touch, media)
                browser.send('Page.navigate', url='about:blank')
                browser.open(url + '#demo=binary')
                faint = [(t[0], round(contrast(t[1], t[2]), 2)) for t in browser.evaluate(TEXT_COLOURS)
                         if contrast(t[1], t[2]) < 4.5]
                check(not faint, f'{name}, {what}: every text at 4.5 : 1 or more {faint}')
                paper, trace, page = browser.evaluate(DRAWING_COLOURS)
                ratio_traces = contrast(paper, trace)
                check(ratio_traces >= 15, f'{name}, {what}: traces {trace} on {paper}, {ratio_traces:.1f} : 1')
                dark = any(m['value'] == 'dark' for m in media)
                check((luminance(page) < 0.05) == dark, f'{name}, {what}: the page\'s background {page}')
                if any(m['value'] == 'more' for m in media):
                    borders = browser.evaluate('[...document.querySelectorAll("output")].every((o) => '
                                               'getComputedStyle(o).borderTopColor === getComputedStyle(o).color)')
                    check(borders, f'{name}, {what}: the displays\' borders in the text\'s colour')
                if shots and media[0]['value'] == 'dark' and len(media) == 1:
                    screenshot(browser, os.path.join(shots, f'page-{name}-dark.png'), width, height, ratio)
        errors = browser.errors()
        check(not errors, f'no script errors on the devices: {errors}')
    finally:
        browser.close()


def layout_shift_slow_phone(url):
    """The start on a slow phone (the CPU 4 times slower: the first paint
    comes before the core has loaded), in a Czech and an English browser,
    with English chosen before and from a link to the binary signal (the
    formula picture below the drawing): nothing moves."""
    for language, chosen, link in (('cs-CZ', None, ''), ('en-US', None, ''), ('cs-CZ', 'en', ''),
                                   ('cs-CZ', None, '#demo=binary&fibre=300')):
        browser = Browser(language)
        try:
            emulate(browser, 360, 780, 3, True)
            if chosen:
                browser.open(url)
                browser.evaluate(f'localStorage.setItem("kvl-language", "{chosen}")')
            browser.send('Emulation.setCPUThrottlingRate', rate=4)
            browser.send('Page.navigate', url='about:blank')
            browser.open(url + link)
            shift = browser.evaluate(LAYOUT_SHIFT)
            paint = browser.evaluate('performance.getEntriesByName("first-contentful-paint")[0].startTime')
            picture = browser.evaluate('window.kvlFirstPicture')
            check(shift < 0.01, f'a slow phone, {language}{", English chosen" if chosen else ""}{link}: no layout shift '
                                f'({shift:.4f}; first paint {paint:.0f} ms, the core\'s first picture {picture:.0f} ms)')
        finally:
            browser.close()


def main():
    page = os.path.abspath(sys.argv[1])
    scene_dump = sys.argv[2]
    url = 'file://' + urllib.parse.quote(page)

    # --- Czech browser -------------------------------------------------------
    browser = Browser('cs-CZ')
    try:
        started = time.time()
        browser.open(url)
        check(time.time() - started < 10, 'opens from file:// and runs the core')
        check(browser.evaluate('document.title') == 'Projekt KVL - disperze v optickém vlákně',
              'Czech title in a Czech browser')
        check(value(browser, 'fibreValue') == '0.000 mm', 'fibre display at start: 0.000 mm')
        check(browser.evaluate('document.getElementById("pulse").disabled'),
              '"Sinusovky" disables the pulse length')
        check(browser.evaluate('document.getElementById("fibre").getAttribute("aria-label")')
              == 'Délka optického vlákna', 'the desktop\'s accessible name on the fibre slider')

        # Tab order as the layout: the mode, the count, the signal, the fibre...
        browser.evaluate('document.getElementById("modeSinusoids").focus()')
        order = focus_by_tab(browser, 'graphScale', limit=24)
        expected = ['sinusoidCountDown', 'sinusoidCount', 'sinusoidCountUp', 'signal', 'fibreDown', 'fibre', 'fibreUp',
                    'fromDown', 'from', 'fromUp', 'toDown', 'to', 'toUp', 'lock', 'material']
        check(order[:len(expected)] == expected, f'Tab order {order}')

        # Keys on the fibre slider: arrows a step, Page a tenth, End and Home.
        browser.evaluate('document.getElementById("fibre").focus()')
        press(browser, 'ArrowRight', 39)
        check(value(browser, 'fibre') == '1', 'ArrowRight moves one step')
        press(browser, 'PageUp', 33)
        check(value(browser, 'fibre') == '96', f'PageUp moves a tenth ({value(browser, "fibre")})')
        press(browser, 'End', 35)
        check(value(browser, 'fibre') == '951' and value(browser, 'fibreValue') == '0.951 mm',
              'End: the longest fibre, and its display')
        description = browser.evaluate('document.getElementById("drawing").getAttribute("aria-label")')
        check('0.951 mm' in description, f'the drawing\'s description follows: {description}')
        press(browser, 'Home', 36)
        check(value(browser, 'fibre') == '0', 'Home: the shortest fibre')

        # "Binární signál" with a mouse click on its radio button.
        x, y, w, h = browser.centre('modeBinary')
        browser.click(x + w / 2, y + h / 2)
        check(browser.evaluate('document.getElementById("modeBinary").checked'), 'a click picks "Binární signál"')
        check(not browser.evaluate('document.getElementById("pulse").disabled'), '... which enables the pulse length')
        check(value(browser, 'pulseValue') == '1.00 microsekund', f'pulse display {value(browser, "pulseValue")}')
        check(value(browser, 'fibreValue') == '0.001 km', f'fibre display in km {value(browser, "fibreValue")}')

        # A mouse drag and a touch drag on the fibre slider.
        x, y, w, h = browser.centre('fibre')
        updates = browser.evaluate('window.kvlUpdates')
        browser.drag(x + 8, y + h / 2, x + w / 2)
        dragged = int(value(browser, 'fibre'))
        check(400 < dragged < 560, f'a mouse drag to the middle ({dragged})')
        check(browser.evaluate('window.kvlUpdates') - updates >= 5, 'the drawing follows the drag')
        browser.touch_drag(x + w / 2, y + h / 2, x + w - 8)
        touched = int(value(browser, 'fibre'))
        check(touched > 850, f'a finger drags the slider ({touched})')

        # The lock keeps the difference through a jump to the end.
        x, y, w, h = browser.centre('lock')
        browser.click(x + w / 2, y + h / 2)
        check(browser.evaluate('document.getElementById("to").disabled'), 'the lock disables the upper slider')
        browser.evaluate('document.getElementById("from").focus()')
        press(browser, 'End', 35)
        low, high = int(value(browser, 'from')), int(value(browser, 'to'))
        check(high - low == 100 and high == 2000, f'locked difference kept at the end ({low}, {high})')
        press(browser, 'Home', 36)
        low, high = int(value(browser, 'from')), int(value(browser, 'to'))
        check(high - low == 100 and low == 1, f'locked difference kept at the start ({low}, {high})')

        # The data export (Ctrl+E), against the native core's for the same settings.
        time.sleep(0.3)
        link = browser.evaluate('location.hash.slice(1)')
        browser.key('e', code='KeyE', key_code=69, modifiers=2)
        path = None
        for _ in range(100):
            found = [f for f in glob.glob(os.path.join(browser.downloads, '*.csv'))]
            if found:
                path = found[0]
                break
            time.sleep(0.1)
        check(path is not None, 'Ctrl+E downloads the data')
        if path:
            time.sleep(0.2)
            page_csv = open(path, encoding='utf-8').read()
            native = subprocess.run([scene_dump, 'csv', link], capture_output=True, text=True, check=True).stdout
            difference = compare_csv(page_csv, native)
            check(difference is None, f'the CSV equals the native core\'s ({difference}) for {link}')

        # The picture as SVG (the core's writer) and PNG (the canvas), from the menu.
        for name, check_file in (('saveSvg', svg_ok), ('savePng', png_ok)):
            browser.evaluate('document.querySelector(".menu").open = true')
            x, y, w, h = browser.centre(name)
            browser.click(x + w / 2, y + h / 2)
            suffix = name[-3:].lower()
            path = None
            for _ in range(100):
                found = glob.glob(os.path.join(browser.downloads, '*.' + suffix))
                if found:
                    path = found[0]
                    break
                time.sleep(0.1)
            time.sleep(0.2)
            check(path is not None and check_file(path), f'"{name}" downloads a good {suffix.upper()}')

        # The address round trip: a new page opened with the address shows it.
        address = browser.evaluate('location.href')
        settings = browser.evaluate('JSON.stringify([...document.querySelectorAll("input,select")].map(e => e.type === "checkbox" || e.type === "radio" ? e.checked : e.value))')
        browser.send('Page.navigate', url=address)
        time.sleep(0.5)
        browser.wait_for('window.kvlReady === true')
        again = browser.evaluate('JSON.stringify([...document.querySelectorAll("input,select")].map(e => e.type === "checkbox" || e.type === "radio" ? e.checked : e.value))')
        check(again == settings, 'the address opens the same situation')

        # Hostile and out-of-range addresses: ignored or clamped, nothing run.
        hostile = ('#demo=<img src=x onerror=alert(1)>&count=-5&fibre=99999999&from=abc&to=3000'
                   '&signal=1x1&pulse=700&glass=9&model=%3Cscript%3E&lock=2')
        # Opened afresh (not a change of the open page's address).
        browser.send('Page.navigate', url='about:blank')
        time.sleep(0.3)
        browser.send('Page.navigate', url=url + hostile)
        time.sleep(0.5)
        browser.wait_for('window.kvlReady === true')
        check(value(browser, 'sinusoidCount') == '1', 'a count below the range is clamped')
        check(value(browser, 'fibre') == '0', 'a number too long is ignored')
        check(value(browser, 'from') == '400' and value(browser, 'to') == '2000', 'a text is ignored, a wavelength clamped')
        check(value(browser, 'signal') == '01010000', 'a signal of other characters is ignored')
        check(value(browser, 'pulse') == '700' and value(browser, 'material') == '5', 'the valid values kept')
        check(browser.evaluate('document.querySelectorAll("img, script").length') == 5, 'nothing injected')
        dialogs = [e for e in browser.events if e.get('method') == 'Page.javascriptDialogOpening']
        check(not dialogs, 'no script ran from the address')

        # The language remembered: English picked, then the page opened again.
        browser.evaluate('document.querySelector(".menu:nth-of-type(4)").open = true')
        x, y, w, h = browser.centre('english')
        browser.click(x + w / 2, y + h / 2)
        check(browser.evaluate('document.title') == 'KVL Project - dispersion in an optical fibre', 'English picked in the menu')
        browser.send('Page.navigate', url=url)
        time.sleep(0.5)
        browser.wait_for('window.kvlReady === true')
        check(browser.evaluate('document.title') == 'KVL Project - dispersion in an optical fibre', 'the choice is remembered')
        errors = browser.errors()
        check(not errors, f'no script errors: {errors}')
    finally:
        browser.close()

    reference_keys_and_copy(url, scene_dump)
    devices(url)
    layout_shift_slow_phone(url)

    # --- the language from the browser's ------------------------------------
    for language, english in (('en-US', True), ('en-GB', True), ('de-DE', False), ('cs', False)):
        browser = Browser(language)
        try:
            browser.open(url)
            title = browser.evaluate('document.title')
            check((title == 'KVL Project - dispersion in an optical fibre') == english,
                  f'a browser in {language}: {title}')
            step = browser.evaluate('document.getElementById("fibreDown").getAttribute("aria-label")')
            check(step == ('Optical fibre length, one step down' if english else 'Délka optického vlákna, o krok méně'),
                  f'the step button\'s name in {language}: {step}')
            check(not browser.errors(), f'no script errors in {language}')
        finally:
            browser.close()

    print(f'{len(failures)} failures')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
