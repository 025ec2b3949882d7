#!/usr/bin/env python3
"""The web page in Debian's headless Chromium, driven with real input events
through the DevTools protocol: opened from disk, both demonstrations, the
keys and Tab order, the lock, a mouse drag and a touch drag, the language,
the data export against the native core's, the address round trip and
hostile addresses, the reference trace (Ctrl+K, Ctrl+R) in the picture and
the data, the key list, "Kopírovat obrázek", and no script error anywhere;
the menus and dialogs with the keyboard alone, what a screen reader is given
(the sliders' values, one announcement when a change settles), the plural
forms, the user's list of languages, a refused clipboard, the menus and
dialogs on a phone, and axe-core on the page, its menus and dialogs.
then on phones, tablets, laptops and zoomed windows (the browser's device
emulation, touch screens with real taps): whole display texts, target sizes,
the drawing in view beside the control being moved, the step buttons, a
sideways swipe, the dark and high-contrast schemes and the layout shift as
the page starts. Screenshots of the phone and of the refused copy go to
$KVL_SCREENSHOTS when it is set; with KVL_PAGE_SCREENSHOTS=DIR each
device's screenshot goes there.
    page_test.py PAGE.html NATIVE_SCENE_DUMP"""
import glob
import html
import json
import os
import re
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
        # The caption names the model and holds the measurements row's
        # readouts (the row hidden), each line within the picture.
        row = browser.evaluate('document.getElementById("measurements").textContent')
        items = [i.strip() for line in row.split('\n') for i in line.split('   ·   ') if i.strip()]
        texts = [html.unescape(t) for t in re.findall(r'<text[^>]*>([^<]*)</text>', svg)]
        width = int(re.search(r'<svg[^>]* width="([0-9]+)"', svg).group(1)) if svg else 0
        widths = browser.evaluate('((texts) => { const c = document.createElement("canvas").getContext("2d");'
                                  ' c.font = \'13px "DejaVu Sans", sans-serif\';'
                                  ' return texts.map((t) => Math.ceil(c.measureText(t).width)); })('
                                  + json.dumps(texts) + ')')
        check(len(items) >= 2 and any('Model: Zjednodušený model (Cauchy)' in t for t in texts)
              and all(any(i in t for t in texts) for i in items),
              f'the caption names the model and holds the measurements {items} in {texts}')
        check(texts and max(widths) <= width - 12, f'the caption\'s lines fit the picture ({widths}, {width})')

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
                                 ('Home, End', 'Posuvník na začátek, na konec'),
                                 ('Šipky, Home, End v nabídce',
                                  'Další, předchozí, první, poslední položka; vlevo a vpravo sousední nabídka')):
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


AXE_VERSION = '4.14.1'


def axe_source():
    """axe-core from the npm registry, installed once per version into a
    cache outside the clone (/var/cache, else the user's cache)."""
    for base in ('/var/cache/kvl-npm', os.path.expanduser('~/.cache/kvl-npm')):
        prefix = os.path.join(base, 'axe-core-' + AXE_VERSION)
        script = os.path.join(prefix, 'node_modules', 'axe-core', 'axe.min.js')
        if not os.path.exists(script):
            try:
                os.makedirs(prefix, exist_ok=True)
            except OSError:
                continue
            subprocess.run(['npm', 'install', '--prefix', prefix, '--no-audit', '--no-fund', '--no-save',
                            'axe-core@' + AXE_VERSION], check=True, stdout=subprocess.DEVNULL)
        with open(script, encoding='utf-8') as f:
            return f.read()
    raise RuntimeError('no cache folder for axe-core')


def axe_violations(browser):
    """axe-core's violations on the page as it is now: [rule, impact, first targets]."""
    return browser.evaluate('axe.run(document).then(r => r.violations.map(v => '
                            '[v.id, v.impact, v.nodes.slice(0, 3).map(n => n.target.join(" "))]))')


def active(browser):
    return browser.evaluate('document.activeElement.id || document.activeElement.tagName')


def open_menus(browser):
    return browser.evaluate('[...document.querySelectorAll(".menu")].filter(m => m.open).length')


ENTER = dict(key='Enter', key_code=13, text='\r')
SPACE = dict(key=' ', code='Space', key_code=32, text=' ')
KEYS = {'Down': ('ArrowDown', 40), 'Up': ('ArrowUp', 38), 'Left': ('ArrowLeft', 37), 'Right': ('ArrowRight', 39),
        'Home': ('Home', 36), 'End': ('End', 35), 'Escape': ('Escape', 27), 'Tab': ('Tab', 9)}


def keys(browser, *names):
    for name in names:
        if name == 'Enter':
            browser.key(**ENTER)
        elif name == 'Space':
            browser.key(**SPACE)
        else:
            key, code = KEYS[name]
            browser.key(key, key_code=code)


def menus_and_dialogs_by_keyboard(url):
    """The menus as menu buttons and the dialogs, with the keyboard alone."""
    browser = Browser('cs-CZ')
    try:
        browser.open(url)
        keys(browser, 'Tab')
        check(active(browser) == 'menuButton0' and browser.evaluate(
            'document.getElementById("menuButton0").getAttribute("aria-haspopup")') == 'menu',
            f'Tab from the page\'s start: the first menu\'s button ({active(browser)})')
        # (keys pressed, the focused item, menus open) from the menu button.
        for pressed, focused, still_open in (
                (('Down',), 'savePng', 1), (('Down', 'Down'), 'saveSvg', 1), (('Up',), 'copyLink', 1),
                (('Down', 'End'), 'copyLink', 1), (('Down', 'End', 'Home'), 'savePng', 1),
                (('Down', 'Up', 'Down'), 'savePng', 1), (('Enter',), 'savePng', 1), (('Space',), 'savePng', 1),
                (('Enter', 'Enter'), 'menuButton0', 0),
                (('Down', 'Escape'), 'menuButton0', 0), (('Down', 'Right'), 'reset', 1),
                (('Down', 'Left'), 'helpModel', 1), (('Down', 'Tab'), 'menuButton1', 0),
                (('Right',), 'menuButton1', 0)):
            browser.evaluate('document.getElementById("menuButton0").focus()')
            keys(browser, *pressed)
            got, menus_open = active(browser), open_menus(browser)
            check(got == focused and menus_open == still_open,
                  f'menu keys {"+".join(pressed)}: focus on {got}, {menus_open} menus open')
            keys(browser, 'Escape')
            browser.evaluate('for (const m of document.querySelectorAll(".menu")) m.open = false')

        # A picture saved from the menu is written a moment later: a menu
        # opened in that moment stays open.
        for _ in range(5):
            browser.evaluate('document.getElementById("menuButton0").focus()')
            keys(browser, 'Down', 'Enter', 'Right', 'Down')
            time.sleep(0.5)
            menus_open = open_menus(browser)
            if menus_open != 1:
                break
            keys(browser, 'Escape')
        check(menus_open == 1, f'a menu opened while a picture is saved stays open ({menus_open} open)')
        keys(browser, 'Escape')
        browser.evaluate('for (const m of document.querySelectorAll(".menu")) m.open = false')

        # A scene chosen with the keys: applied, the menu closed, the focus
        # back on the menu's button.
        browser.evaluate('document.getElementById("menuButton1").focus()')
        keys(browser, 'Down', 'Down', 'Enter')
        check(open_menus(browser) == 0 and active(browser) == 'menuButton1'
              and value(browser, 'from') == '1300' and browser.evaluate('document.getElementById("modeBinary").checked'),
              f'a scene from the keys: the menu closes, the focus on its button ({active(browser)})')
        # The language: arrows move between the choices without taking them;
        # Enter takes one, Space another.
        browser.evaluate('document.getElementById("menuButton3").focus()')
        keys(browser, 'Down', 'Down')
        check(active(browser) == 'english' and browser.evaluate('document.documentElement.lang') == 'cs',
              'Down moves to "English" without choosing it')
        keys(browser, 'Enter')
        check(browser.evaluate('document.documentElement.lang') == 'en' and active(browser) == 'menuButton3'
              and open_menus(browser) == 0, 'Enter chooses it and goes back to the menu\'s button')
        keys(browser, 'Up', 'Home', 'Space')
        check(browser.evaluate('document.documentElement.lang') == 'cs' and active(browser) == 'menuButton3',
              'Space chooses "Čeština"')
        # A check box of "Zobrazení".
        browser.evaluate('document.getElementById("menuButton2").focus()')
        keys(browser, 'Down', 'Down', 'Space')
        check(browser.evaluate('!document.getElementById("measurements").hidden') and open_menus(browser) == 0
              and active(browser) == 'menuButton2', 'Space ticks "Měření" from the menu')
        keys(browser, 'Down', 'Down', 'Enter')
        check(browser.evaluate('document.getElementById("measurements").hidden'), 'Enter unticks it')
        # A click elsewhere, or the focus elsewhere, closes an open menu.
        browser.evaluate('document.getElementById("menuButton0").focus()')
        keys(browser, 'Down')
        browser.evaluate('document.getElementById("fibre").focus()')
        check(open_menus(browser) == 0, 'the focus leaving a menu closes it')

        # The dialogs open at their top with the focus on their title and
        # give the focus back when they close.
        for opener, title in (('helpModel', 'O modelu'), ('helpShortcuts', 'Klávesové zkratky'),
                              ('about', 'Projekt KVL - disperze v optickém vlákně')):
            browser.evaluate('document.getElementById("menuButton4").focus()')
            keys(browser, 'Down')
            while active(browser) != opener:
                keys(browser, 'Down')
            keys(browser, 'Enter')
            state = browser.evaluate('(() => { const d = document.getElementById("dialog"); return [d.open, '
                                     'd.scrollTop, document.activeElement.id, document.activeElement.textContent, '
                                     'd.getAttribute("aria-labelledby")]; })()')
            check(state[0] and state[1] == 0 and state[2] == 'dialogTitle' and state[3].startswith(title)
                  and state[4] == 'dialogTitle',
                  f'"{title}" opens at its top, the focus on its title: {state}')
            keys(browser, 'Escape')
            check(not browser.evaluate('document.getElementById("dialog").open') and active(browser) == 'menuButton4',
                  f'Escape closes "{title}", the focus back on "Nápověda" ({active(browser)})')
        # F1 from a slider, and back to it.
        browser.evaluate('document.getElementById("fibre").focus()')
        browser.key('F1', key_code=112)
        check(active(browser) == 'dialogTitle', 'F1 opens the help with the focus at its start')
        keys(browser, 'Tab')
        check(browser.evaluate('document.activeElement.className') == 'kvl-table-box',
              'Tab goes on to the help\'s first table, which scrolls by the keys')
        browser.key('F1', key_code=112)
        check(active(browser) == 'dialogTitle' and browser.evaluate('document.getElementById("dialog").scrollTop') == 0,
              'F1 again in the help: back at its start')
        keys(browser, 'Escape')
        check(active(browser) == 'fibre', f'closed, the focus is back on the slider ({active(browser)})')

        # Reset and the key list without the menus.
        for name in ('resetButton', 'keysButton'):
            box = browser.evaluate(f'(() => {{ const r = document.getElementById("{name}").getBoundingClientRect(); '
                                   'return [r.left, r.top, r.width, r.height, innerWidth]; })()')
            check(box[2] > 0 and box[0] >= 0 and box[0] + box[2] <= box[4] and box[1] < 120,
                  f'"{name}" is in view at the top: {box}')
        browser.evaluate('document.getElementById("fibre").focus()')
        keys(browser, 'End')
        x, y, w, h = browser.centre('resetButton')
        browser.click(x + w / 2, y + h / 2)
        check(value(browser, 'fibre') == '0' and browser.evaluate('document.getElementById("resetButton").textContent')
              == 'Výchozí nastavení', '"Výchozí nastavení" beside the menus resets')
        x, y, w, h = browser.centre('keysButton')
        browser.click(x + w / 2, y + h / 2)
        check(browser.evaluate('document.getElementById("dialog").open && document.activeElement.textContent')
              == 'Klávesové zkratky', '"Klávesové zkratky…" beside the menus opens the key list')
        keys(browser, 'Escape')
        check(active(browser) == 'keysButton', 'closed, the focus is back on its button')
        errors = browser.errors()
        check(not errors, f'no script errors with the keyboard: {errors}')
    finally:
        browser.close()


# The sliders and the displays that give their aria-valuetext.
SLIDER_DISPLAYS = (('sinusoidCount', 'sinusoidCountValue'), ('fibre', 'fibreValue'), ('from', 'fromValue'),
                   ('to', 'toValue'), ('pulse', 'pulseValue'), ('graphScale', 'graphScaleValue'))


def screen_reader_texts(url):
    """What a screen reader is given: each slider's value as its display
    writes it, quiet displays, and one announcement when a change settles."""
    browser = Browser('cs-CZ')
    try:
        browser.open(url + '#demo=binary&fibre=300&pulse=600')
        for slider, display in SLIDER_DISPLAYS:
            browser.evaluate(f'document.getElementById("{slider}").focus()')
            press(browser, 'PageUp', 33)
            text = browser.evaluate(f'document.getElementById("{slider}").getAttribute("aria-valuetext")')
            check(text == value(browser, display) and (text != value(browser, slider) or slider == 'sinusoidCount'),
                  f'"{slider}" speaks its display: {text!r}')
        check(browser.evaluate('[...document.querySelectorAll("output")].every(o => o.getAttribute("aria-live") === "off")'),
              'the displays are no live regions')
        # Each change of the announcement, recorded as it happens.
        browser.evaluate('window.said = []; new MutationObserver(() => window.said.push('
                         'document.getElementById("announcement").textContent)).observe('
                         'document.getElementById("announcement"), {childList: true, characterData: true, subtree: true})')
        x, y, w, h = browser.centre('fibre')
        browser.drag(x + 8, y + h / 2, x + w / 2, steps=20)
        time.sleep(1.5)
        said = browser.evaluate('window.said')
        check(said == ['Délka optického vlákna, ' + value(browser, 'fibreValue')],
              f'a drag is announced once, when it ends, with the name and the value: {said}')
        # With the measurements row: the verdict too (the row's own words).
        ctrl(browser, 'm')
        browser.evaluate('window.said = []; document.getElementById("pulse").focus()')
        for _ in range(3):
            press(browser, 'ArrowLeft', 37)
        time.sleep(1.5)
        said = browser.evaluate('window.said')
        row = browser.evaluate('document.getElementById("measurements").textContent')
        prefix = 'Délka pulzu, ' + value(browser, 'pulseValue') + ', '
        check(len(said) == 1 and said[0].startswith(prefix) and said[0][len(prefix):] in row
              and len(said[0]) > len(prefix) + 5,
              f'with the row shown, the verdict follows: {said}')
        # A scene changes the drawing: its description is announced.
        browser.evaluate('window.said = []')
        open_menu(browser, 1)
        browser.evaluate('document.querySelector("#scenesMenu .scene").click()')
        time.sleep(1.5)
        said = browser.evaluate('window.said')
        description = browser.evaluate('document.getElementById("drawing").getAttribute("aria-label")')
        check(len(said) == 1 and said[0].startswith(description), f'a scene announces the drawing: {said}')
    finally:
        browser.close()


def plural_forms(url):
    """The measurements row's counts in the page's language and its forms."""
    import re
    for language, english in (('cs-CZ', False), ('en-US', True)):
        browser = Browser(language)
        try:
            found = {}
            for fibre in (0, 1, 30, 951):
                browser.open(url + f'#demo=sinusoids&count=20&fibre={fibre}&from=400&to=1600')
                ctrl(browser, 'm') if browser.evaluate('document.getElementById("measurements").hidden') else None
                row = browser.evaluate('document.getElementById("measurements").textContent')
                match = re.search(r'= (-?\d+) (\w+)', row)
                if match:
                    found[int(match.group(1))] = match.group(2)
            if english:
                ok = found and all(word == ('sample' if abs(n) == 1 else 'samples') for n, word in found.items())
            else:
                ok = found and all(word == ('vzorek' if abs(n) == 1 else 'vzorky' if 2 <= abs(n) <= 4 else 'vzorků')
                                   for n, word in found.items())
            check(ok and 0 in found, f'sample counts in {language}: {found}')
        finally:
            browser.close()


# The drawing's pixels, as one text.
DRAWING = 'document.getElementById("drawing").toDataURL()'
# The rows of the drawing in which it differs from a picture (a data URL).
CHANGED_ROWS = """((before) => new Promise((resolve) => {
  const image = new Image();
  image.onload = () => {
    const c = document.getElementById("drawing");
    const other = document.createElement("canvas");
    other.width = c.width; other.height = c.height;
    other.getContext("2d").drawImage(image, 0, 0);
    const a = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    const b = other.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    const rows = [];
    for (let y = 0; y < c.height; ++y)
      for (let x = 0; x < c.width * 4; ++x)
        if (a[y * c.width * 4 + x] !== b[y * c.width * 4 + x]) { rows.push(y / c.height); break; }
    resolve(rows);
  };
  image.src = before;
}))"""


def time_axis(url, scene_dump):
    """"Zobrazení → Časová osa" with a click: the axis below the traces, its
    numbers and unit those of the native core (so the window's), in the saved
    SVG; unticked, the picture is the one without it."""
    browser = Browser('cs-CZ')
    try:
        for link in ('demo=binary&fibre=600', 'demo=sinusoids&count=5&fibre=30&from=400&to=700'):
            browser.open(url + '#' + link)
            start = browser.evaluate(DRAWING)
            open_menu(browser, 2)
            x, y, w, h = browser.centre('timeAxisShown')
            browser.click(x + w / 2, y + h / 2)
            check(browser.evaluate('document.getElementById("timeAxisShown").checked'),
                  f'{link}: the check box in "Zobrazení" ticked')
            label = browser.evaluate('document.getElementById("drawing").getAttribute("aria-label")') or ''
            check(', časová osa od 0 do ' in label, f'{link}: the drawing\'s description names the axis: {label}')
            rows = browser.evaluate(CHANGED_ROWS + '(' + json.dumps(start) + ')') or []
            # The axis's line at y = 268 of 319 and its labels below it; the
            # unit beside the line's end, a label's height up (256).
            check(rows and min(rows) >= 254 / 319 and any(abs(r - 268 / 319) < 2 / 319 for r in rows),
                  f'{link}: the axis drawn below the traces, nothing above it changed '
                  f'(rows {min(rows) if rows else None} .. {max(rows) if rows else None})')
            # The saved SVG has the native core's ticks as its texts.
            for old in glob.glob(os.path.join(browser.downloads, '*.svg')):
                os.remove(old)
            open_menu(browser, 0)
            x, y, w, h = browser.centre('saveSvg')
            browser.click(x + w / 2, y + h / 2)
            path = wait_for_file(browser.downloads, 'svg')
            svg = open(path, encoding='utf-8').read() if path else ''
            texts = [html.unescape(t) for t in re.findall(r'<text[^>]* font-size="12px"[^>]*>([^<]*)</text>', svg)]
            native = subprocess.run([scene_dump, 'ticks', link], capture_output=True, text=True,
                                    check=True).stdout.split('\n')
            expected = [line.split(' ', 1)[1] for line in native[1:] if line] + [native[0]]
            check(len(expected) > 3 and texts == expected,
                  f'{link}: the saved SVG has the ticks of the native core {expected}: {texts}')
            # Unticked: the picture without the axis, pixel for pixel.
            open_menu(browser, 2)
            x, y, w, h = browser.centre('timeAxisShown')
            browser.click(x + w / 2, y + h / 2)
            check(browser.evaluate(DRAWING) == start, f'{link}: unticked, the picture without the axis again')
        if os.environ.get('KVL_SCREENSHOTS'):
            open_menu(browser, 2)
            x, y, w, h = browser.centre('timeAxisShown')
            browser.click(x + w / 2, y + h / 2)
            browser.screenshot(os.path.join(os.environ['KVL_SCREENSHOTS'], 'page-time-axis.png'))
    finally:
        browser.close()


def refused_link_copy(url):
    """"Kopírovat odkaz" where the browser allows the clipboard, and where it
    refuses it."""
    browser = Browser('cs-CZ')
    try:
        browser.open(url)
        browser.send('Browser.grantPermissions', permissions=['clipboardReadWrite', 'clipboardSanitizedWrite'])
        open_menu(browser, 0)
        x, y, w, h = browser.centre('copyLink')
        browser.click(x + w / 2, y + h / 2)
        browser.wait_for('document.getElementById("status").textContent !== ""', timeout=10)
        copied = browser.evaluate('navigator.clipboard.readText()')
        check(copied == browser.evaluate('location.href') and browser.evaluate('document.getElementById("linkBox").hidden')
              and browser.evaluate('document.getElementById("status").textContent').startswith(
                  'Odkaz na toto nastavení je ve schránce.'),
              f'an allowed copy puts the link on the clipboard and says so: {copied!r}')

        # Refused: says so, and shows the link selected.
        browser.send('Browser.setPermission', permission={'name': 'clipboard-write'}, setting='denied')
        browser.evaluate('document.getElementById("status").textContent = ""')
        browser.evaluate('document.getElementById("fibre").focus()')
        press(browser, 'End', 35)
        open_menu(browser, 0)
        x, y, w, h = browser.centre('copyLink')
        browser.click(x + w / 2, y + h / 2)
        browser.wait_for('document.getElementById("status").textContent !== ""', timeout=10)
        state = browser.evaluate('(() => { const f = document.getElementById("linkField"); return [document.getElementById('
                                 '"status").textContent, document.getElementById("linkBox").hidden, f.value, '
                                 'location.href, document.activeElement === f, f.selectionStart, f.selectionEnd, '
                                 'f.getAttribute("aria-label")]; })()')
        status, hidden, link, address, focused, start, end, name = state
        check(status.startswith('Odkaz se nepodařilo zkopírovat do schránky.') and 've schránce' not in status,
              f'a refused copy of the link says so: {status!r}')
        check(not hidden and link == address and 'fibre=951' in link and focused and start == 0 and end == len(link)
              and name == 'Odkaz na toto nastavení',
              f'... and shows the link selected, ready to copy: {link!r}, {start}-{end}, {name!r}')
        browser.screenshot(os.path.join(os.environ.get('KVL_SCREENSHOTS', browser.profile), 'link-refused.png'))
        # The settings change: the link shown follows.
        browser.evaluate('document.getElementById("fibre").focus()')
        press(browser, 'Home', 36)
        time.sleep(0.4)
        link = browser.evaluate('document.getElementById("linkField").value')
        check('fibre=0&' in link and link == browser.evaluate('location.href'), f'the link shown follows the settings: {link!r}')
        errors = browser.errors()
        check(not errors, f'no script errors with the clipboard refused: {errors}')
    finally:
        browser.close()


def phone_fit(url):
    """A phone (360 x 780 CSS pixels, 3 device pixels each, touch) and 400 %
    zoom of a 1280-pixel window (320): every menu's panel and every dialog
    inside the screen, the page no wider, and axe-core without violations
    there too."""
    axe = axe_source()
    for width in (360, 320):
        browser = Browser('cs-CZ')
        try:
            browser.phone(width)
            browser.open(url)
            browser.evaluate(axe)
            found = axe_violations(browser)
            check(found == [], f'{width} px: axe on the page: {found}')
            for index in range(5):
                x, y, w, h = browser.evaluate(f'(() => {{ const r = document.querySelectorAll(".menu > summary")[{index}]'
                                              '.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()')
                browser.tap(x + w / 2, y + h / 2)
                time.sleep(0.2)
                box = browser.evaluate(f'(() => {{ const r = document.querySelectorAll(".menu .items")[{index}]'
                                       '.getBoundingClientRect(); return [r.left, r.right, '
                                       'document.documentElement.scrollWidth, document.querySelectorAll(".menu")'
                                       f'[{index}].open]; }})()')
                check(box[3] and box[0] >= 0 and box[1] <= width and box[2] <= width,
                      f'{width} px: menu {index} opened by a tap, inside the screen: {box}')
                found = axe_violations(browser)
                check(found == [], f'{width} px: axe on menu {index}: {found}')
                if width == 360 and index == 3:
                    browser.screenshot(os.path.join(os.environ.get('KVL_SCREENSHOTS', browser.profile), 'phone-language.png'))
                browser.tap(width / 2, 700)
            for opener in ('helpModel', 'helpShortcuts', 'about'):
                browser.evaluate(f'document.getElementById("{opener}").click()')
                box = browser.evaluate('(() => { const d = document.getElementById("dialog"), r = d.getBoundingClientRect(); '
                                       'return [r.left, r.right, d.scrollWidth, d.clientWidth, d.scrollTop, '
                                       'document.activeElement.id, document.documentElement.scrollWidth]; })()')
                check(box[0] >= 0 and box[1] <= width and box[2] <= box[3] and box[4] == 0 and box[5] == 'dialogTitle',
                      f'{width} px: "{opener}" fits and opens at its top: {box}')
                found = axe_violations(browser)
                check(found == [], f'{width} px: axe on "{opener}": {found}')
                if width == 360:
                    browser.screenshot(os.path.join(os.environ.get('KVL_SCREENSHOTS', browser.profile),
                                                    f'phone-{opener}.png'))
                close = browser.evaluate('(() => { const r = document.getElementById("dialogClose").getBoundingClientRect(); '
                                         'return [r.top, r.bottom, innerHeight]; })()')
                check(0 <= close[0] and close[1] <= close[2], f'{width} px: its "Zavřít" in view: {close}')
                if opener == 'about':
                    # A tap beside it, on the backdrop, closes it.
                    browser.tap(width / 2, 10)
                    check(not browser.evaluate('document.getElementById("dialog").open'),
                          f'{width} px: a tap beside "{opener}" closes it')
                browser.evaluate('document.getElementById("dialog").open && document.getElementById("dialog").close()')
        finally:
            browser.close()


def accessibility_checks(url):
    """axe-core on the page, each open menu and each dialog, in both
    languages and both demonstrations, with the measurements row and the
    link field shown: no violations."""
    axe = axe_source()
    browser = Browser('cs-CZ')
    try:
        browser.open(url)
        browser.evaluate(axe)
        browser.evaluate('navigator.clipboard.writeText = () => Promise.reject(new DOMException("denied", "NotAllowedError"))')
        browser.evaluate('document.getElementById("copyLink").click()')
        ctrl(browser, 'm')
        ctrl(browser, 'k')
        for language in ('czech', 'english'):
            browser.evaluate(f'document.getElementById("{language}").click()')
            for mode in ('modeSinusoids', 'modeBinary'):
                browser.evaluate(f'document.getElementById("{mode}").click()')
                states = [('the page', None)]
                states += [(f'menu {i}', f'document.querySelectorAll(".menu")[{i}].open = true') for i in range(5)]
                states += [(f'"{d}"', f'document.getElementById("{d}").click()')
                           for d in ('helpModel', 'helpShortcuts', 'about')]
                for what, setup in states:
                    if setup:
                        browser.evaluate(setup)
                        time.sleep(0.05)
                    found = axe_violations(browser)
                    check(found == [], f'axe {AXE_VERSION}, {language}, {mode}, {what}: {found}')
                    browser.evaluate('document.getElementById("dialog").open && document.getElementById("dialog").close();'
                                     'for (const m of document.querySelectorAll(".menu")) m.open = false')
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
    ('phone-narrow', 320, 640, 2, True),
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


# Where an element is, whether it lies whole in the viewport below the part
# kept at the top as the page scrolls (the menu bar and the drawing, those of
# them above it; for the menu bar's own items none), and whether a tap at its
# centre reaches it.
IN_VIEW = """((e) => {
  const r = e.getBoundingClientRect();
  const kept = e.closest('#menubar') ? 0 : Math.max(0, ...[...document.querySelectorAll('#menubar, #drawingBox')]
    .filter((k) => !k.contains(e) && k.getBoundingClientRect().top < r.top).map((k) => k.getBoundingClientRect().bottom));
  const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
  return [e.id || e.textContent.trim(), Math.round(r.top), Math.round(r.bottom), Math.round(kept),
          r.width > 0 && r.top >= kept - 0.5 && r.bottom <= innerHeight + 0.5 && r.left >= -0.5
          && r.right <= innerWidth + 0.5 && !!hit && (hit === e || e.contains(hit) || hit.contains(e) && hit.tagName === 'LABEL')];
})"""


def in_view(browser, expression):
    """IN_VIEW of the element the expression gives: [name, top, bottom, the kept part's bottom, in view]."""
    return browser.evaluate(f'{IN_VIEW}({expression})')


def kept_in_view(browser, name, width, height):
    """A touch screen scrolled to its end: "Výchozí nastavení" and
    "Klávesové zkratky…" in view and not covered, a tap on each does its
    work; each menu opened by a tap from there fits the viewport and keeps
    its keys; each control focused by Tab or Shift+Tab lies whole below the
    menu bar and the drawing kept at the top."""
    bottom = 'scrollTo(0, document.documentElement.scrollHeight); scrollY'
    browser.evaluate('document.getElementById("fibre").focus()')
    press(browser, 'End', 35)
    scrolled = browser.evaluate(bottom)
    time.sleep(0.1)
    for button in ('resetButton', 'keysButton'):
        seen = in_view(browser, f'document.getElementById("{button}")')
        check(seen[4], f'{name}, scrolled to the end ({scrolled} px): "{button}" in view, not covered {seen}')
    tap(browser, 'resetButton')
    check(value(browser, 'fibre') == '0' and value(browser, 'fibreValue') == '0.000 mm',
          f'{name}: a tap on "Výchozí nastavení" there resets ({value(browser, "fibre")})')
    browser.evaluate(bottom)
    tap(browser, 'keysButton')
    check(browser.evaluate('document.getElementById("dialog").open && document.activeElement.textContent')
          == 'Klávesové zkratky', f'{name}: a tap on "Klávesové zkratky…" there opens the key list')
    press(browser, 'Escape', 27)
    # The menus from the bar at the top: a tap opens each inside the
    # viewport, the keys go to its last and first items, which are in view.
    for index in range(5):
        scrolled = browser.evaluate(bottom)
        summary = f'document.querySelectorAll(".menu > summary")[{index}]'
        seen = in_view(browser, summary)
        if not seen[4]:
            check(False, f'{name}, scrolled to the end: menu {index}\'s title in view {seen}')
            continue
        x, y, w, h = browser.evaluate(f'(() => {{ const r = {summary}.getBoundingClientRect(); '
                                      'return [r.left, r.top, r.width, r.height]; })()')
        browser.tap(x + w / 2, y + h / 2)
        time.sleep(0.1)
        box = browser.evaluate(f'(() => {{ const r = document.querySelectorAll(".menu .items")[{index}]'
                               '.getBoundingClientRect(); return [Math.round(r.left), Math.round(r.top), '
                               'Math.round(r.right), Math.round(r.bottom)]; })()')
        check(open_menus(browser) == 1 and box[0] >= 0 and box[1] >= 0 and box[2] <= width and box[3] <= height,
              f'{name}, scrolled to the end: menu {index} opened by a tap inside the viewport {box}')
        browser.evaluate(f'{summary}.focus({{ preventScroll: true }})')
        for pressed in ('Down', 'End', 'Home'):
            keys(browser, pressed)
            time.sleep(0.15)
            item = in_view(browser, 'document.activeElement.closest("label") || document.activeElement')
            check(item[4] and open_menus(browser) == 1 and browser.evaluate('document.activeElement.getAttribute("role")')
                  in ('menuitem', 'menuitemcheckbox', 'menuitemradio'),
                  f'{name}: {pressed} in menu {index} goes to an item in view {item}')
        keys(browser, 'Escape')
        state = [open_menus(browser), active(browser), browser.evaluate('scrollY'), scrolled]
        check(state[:2] == [0, f'menuButton{index}'] and state[2] == state[3],
              f'{name}: Escape closes menu {index}, the focus on its title, the page where it was {state}')
    # Tab through the controls of each demonstration and back.
    covered = []
    for mode in ('modeSinusoids', 'modeBinary'):
        browser.evaluate(f'document.getElementById("{mode}").click(); scrollTo(0, 0); '
                         f'document.getElementById("{mode}").focus()')
        for shift in (0, 8):
            if shift:
                browser.evaluate('scrollTo(0, document.documentElement.scrollHeight); [...document.querySelectorAll('
                                 '"#controls input, #controls select, #controls button")].filter((e) => !e.disabled'
                                 ' && e.offsetParent).pop().focus({ preventScroll: true })')
            for _ in range(40):
                browser.key('Tab', key_code=9, modifiers=shift)
                time.sleep(0.15)
                if not browser.evaluate('document.getElementById("controls").contains(document.activeElement)'):
                    break
                seen = in_view(browser, 'document.activeElement')
                if not seen[4]:
                    covered.append(seen)
    check(not covered, f'{name}: each control focused by Tab whole below the part kept at the top {covered}')
    browser.evaluate('document.getElementById("resetButton").click(); document.getElementById("modeBinary").click(); '
                     'document.activeElement.blur()')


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
                bar = browser.evaluate('[document.getElementById("menubar").getBoundingClientRect().height, '
                                       'getComputedStyle(document.getElementById("menubar")).position]')
                check(bar == [34, 'static'], f'{name}: the menu bar as it was, 34 px high, scrolling with the page {bar}')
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
            if touch:
                kept_in_view(browser, name, width, height)
                browser.evaluate('document.getElementById("graphScale").scrollIntoView({ block: "nearest" })')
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
    for language, chosen, link, languages in (('cs-CZ', None, '', None), ('en-US', None, '', None),
                                              ('cs-CZ', 'en', '', None), ('cs-CZ', None, '#demo=binary&fibre=300', None),
                                              ('de-DE', None, '', 'de-DE,en')):
        browser = Browser(language, languages=languages)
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
            check(shift < 0.01, f'a slow phone, {languages or language}{", English chosen" if chosen else ""}{link}: no layout shift '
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
    menus_and_dialogs_by_keyboard(url)
    screen_reader_texts(url)
    plural_forms(url)
    time_axis(url, scene_dump)
    refused_link_copy(url)
    phone_fit(url)
    accessibility_checks(url)
    devices(url)
    layout_shift_slow_phone(url)

    # --- the language from the browser's ------------------------------------
    # The browser's own language and the user's list of languages
    # (navigator.languages): the first the page has decides, Czech where
    # it has none.
    for language, languages, english in (
            ('en-US', None, True), ('en-GB', None, True), ('de-DE', None, False), ('cs', None, False),
            ('de-DE', 'de-DE,en', True), ('de-DE', 'de-DE,de,cs-CZ,en', False), ('fr-FR', 'fr-FR,sk,EN-au', True),
            ('en-US', 'cs-CZ,en-US', False), ('pl-PL', 'pl-PL,de', False)):
        browser = Browser(language, languages=languages)
        try:
            browser.open(url)
            title = browser.evaluate('document.title')
            listed = browser.evaluate('navigator.languages.join(",")')
            check((title == 'KVL Project - dispersion in an optical fibre') == english
                  and browser.evaluate('document.documentElement.lang') == ('en' if english else 'cs'),
                  f'a browser in {language} with the languages {listed}: {title}')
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
