#!/usr/bin/env python3
"""The web page in Debian's headless Chromium, driven with real input events
through the DevTools protocol: opened from disk, both demonstrations, the
keys and Tab order, the lock, a mouse drag and a touch drag, the language,
the data export against the native core's, the address round trip and
hostile addresses, and no script error anywhere.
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
        order = focus_by_tab(browser, 'graphScale', limit=12)
        expected = ['sinusoidCount', 'signal', 'fibre', 'from', 'to', 'lock', 'material']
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
        check(browser.evaluate('document.querySelectorAll("img, script").length') == 3, 'nothing injected')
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

    # --- the language from the browser's ------------------------------------
    for language, english in (('en-US', True), ('en-GB', True), ('de-DE', False), ('cs', False)):
        browser = Browser(language)
        try:
            browser.open(url)
            title = browser.evaluate('document.title')
            check((title == 'KVL Project - dispersion in an optical fibre') == english,
                  f'a browser in {language}: {title}')
            check(not browser.errors(), f'no script errors in {language}')
        finally:
            browser.close()

    print(f'{len(failures)} failures')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
