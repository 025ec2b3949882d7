#!/usr/bin/env python3
"""The optical link's view of the web page in Debian's headless Chromium,
driven with real input through the DevTools protocol: opened by its address
and from the menu and back, its controls with real keys, the mouse and
touch on a phone's and a tablet's emulated screen, the address's round trip
and hostile addresses, the language, the dark scheme, axe-core on the view,
the readouts and the description in the accessibility tree, and no script
error anywhere. With KVL_PAGE_SCREENSHOTS=DIR the screenshots go there.
    link_page_test.py PAGE.html"""
import os
import re
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402
from page_test import axe_source, axe_violations  # noqa: E402

failures = []


def check(condition, what):
    print(('ok   ' if condition else 'FAIL ') + what)
    if not condition:
        failures.append(what)


def js(browser, expression):
    return browser.evaluate(expression)


def open_page(browser, url):
    """The page loaded anew (not only its address's fragment changed)."""
    browser.send('Page.navigate', url='about:blank')
    browser.wait_for('location.href === "about:blank"')
    browser.open(url)


def shown(browser):
    return js(browser, '!document.getElementById("linkView").hidden && document.getElementById("main").hidden')


def control(browser, key):
    """A control's position (or text) and its value display."""
    return js(browser, f'(() => {{ const i = document.getElementById("link-{key}"); '
                       f'return [i.value, document.getElementById("link-{key}-value").value, i.disabled]; }})()')


def settings_of_address(browser):
    hash_ = js(browser, 'location.hash')
    if not hash_.startswith('#trasa?'):
        return None
    return dict(urllib.parse.parse_qsl(hash_[len('#trasa?'):], keep_blank_values=True))



def centre(browser, element_id):
    x, y, w, h = browser.centre(element_id)
    return x + w / 2, y + h / 2


def scroll_into_view(browser, element_id):
    js(browser, f'document.getElementById("{element_id}").scrollIntoView({{block: "center"}})')


def settle(browser):
    js(browser, 'new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))')


def ax_texts(browser):
    """Every name and static text in the accessibility tree."""
    browser.send('Accessibility.enable')
    nodes = browser.send('Accessibility.getFullAXTree')['nodes']
    texts = []
    for node in nodes:
        if node.get('ignored'):
            continue
        name = node.get('name', {}).get('value')
        if name:
            texts.append((node.get('role', {}).get('value'), name))
    return texts


def test_address_and_menu(browser, url, shots):
    """Opened by its address and from the menu, and back."""
    open_page(browser, url + '#trasa?length=200&lambda=1310')
    check(shown(browser), 'the address #trasa?... opens the link view')
    position, text, _ = control(browser, 'length')
    check('200' in text, f'the length from the address: {text}')
    check('1310' in control(browser, 'lambda')[1], 'the wavelength from the address')
    check(js(browser, 'document.getElementById("linkDrawing").width') > 0, 'the picture drawn')
    # The main page's address is not written over the view's.
    js(browser, 'new Promise(r => setTimeout(r, 400))')
    check(js(browser, 'location.hash').startswith('#trasa?'), 'the address stays the view\'s')
    check(settings_of_address(browser).get('length') in ('200', '200.0'), 'the address keeps the length')

    open_page(browser, url)
    check(not shown(browser) and js(browser, '!document.getElementById("main").hidden'),
          'without #trasa the demonstration is shown')
    summary = js(browser, '[...document.querySelectorAll("#menubar summary")].findIndex('
                          's => s.parentElement.querySelector("#linkViewOpen"))')
    js(browser, f'document.querySelectorAll("#menubar summary")[{summary}].id = "viewMenuSummary"')
    browser.click(*centre(browser, 'viewMenuSummary'))
    check(js(browser, 'document.getElementById("linkViewOpen").offsetParent !== null'),
          'the view menu holds "Optická trasa…"')
    check(js(browser, 'document.getElementById("linkViewOpen").textContent') == 'Optická trasa…',
          'its text: ' + str(js(browser, 'document.getElementById("linkViewOpen").textContent')))
    browser.click(*centre(browser, 'linkViewOpen'))
    check(shown(browser), 'the menu item opens the link view')
    check(js(browser, 'location.hash').startswith('#trasa'), 'at its address: ' + js(browser, 'location.hash'))
    check(js(browser, 'document.querySelectorAll("details.menu[open]").length') == 0, 'the menu closed')
    if shots:
        browser.screenshot(os.path.join(shots, 'page-link-desktop.png'))
    browser.click(*centre(browser, 'linkBack'))
    browser.wait_for('!document.getElementById("main").hidden', timeout=5)
    check(not shown(browser), 'back shows the demonstration')
    js(browser, 'new Promise(r => setTimeout(r, 400))')
    check(not js(browser, 'location.hash').startswith('#trasa'), 'back at the demonstration\'s address: '
          + js(browser, 'location.hash'))
    # The browser's own back and forward.
    js(browser, 'history.forward()')
    browser.wait_for('!document.getElementById("linkView").hidden', timeout=5)
    check(shown(browser), 'forward opens the view again')
    js(browser, 'history.back()')
    browser.wait_for('document.getElementById("linkView").hidden', timeout=5)
    check(not shown(browser), 'the browser\'s back leaves it')


def test_keys_and_mouse(browser, url):
    open_page(browser, url + '#trasa')
    length0 = int(control(browser, 'length')[0])
    js(browser, 'document.getElementById("link-length").focus()')
    browser.key('ArrowRight', key_code=39)
    check(int(control(browser, 'length')[0]) == length0 + 1, 'ArrowRight moves the length one step')
    browser.key('ArrowLeft', key_code=37)
    browser.key('ArrowLeft', key_code=37)
    check(int(control(browser, 'length')[0]) == length0 - 1, 'ArrowLeft twice moves it back two steps')
    before = control(browser, 'length')[1]
    browser.key('End', key_code=35)
    after = control(browser, 'length')
    check(after[0] == js(browser, 'document.getElementById("link-length").max'), 'End: the longest')
    check(after[1] != before, f'the display follows: {before} -> {after[1]}')
    check(js(browser, 'document.getElementById("link-length").getAttribute("aria-valuetext")') == after[1],
          'the slider speaks its display')
    # Tab reaches every control of the table in order, none skipped.
    order = js(browser, '[...document.querySelectorAll("#linkControls input, #linkControls select")]'
                        '.filter(e => !e.disabled).map(e => e.id)')
    js(browser, 'document.getElementById("linkBack").focus()')
    reached = []
    for _ in range(80):
        browser.key('Tab', key_code=9)
        reached.append(js(browser, 'document.activeElement.id'))
    reached = [r for r in reached if r in order]
    check(sorted(set(reached)) == sorted(order), f'Tab reaches every enabled control: {len(set(reached))}/{len(order)}')
    # A choice with the keyboard: the fibre.
    js(browser, 'document.getElementById("link-fibre").focus()')
    fibre0 = control(browser, 'fibre')[0]
    browser.key('ArrowDown', key_code=40)
    check(control(browser, 'fibre')[0] != fibre0, 'ArrowDown picks the next fibre')
    # The mouse: a drag on the wavelength slider and a click on its "+".
    scroll_into_view(browser, 'link-lambda')
    x, y, w, h = browser.centre('link-lambda')
    before = control(browser, 'lambda')[0]
    browser.drag(x + 4, y + h / 2, x + w * 0.25, steps=8)
    check(control(browser, 'lambda')[0] != before, 'a drag moves the wavelength')
    position = int(control(browser, 'lambda')[0])
    plus = js(browser, '(() => { const b = document.getElementById("link-lambda").nextElementSibling; '
                       'b.id = "wavelengthUp"; return b.textContent; })()')
    browser.click(*centre(browser, 'wavelengthUp'))
    check(int(control(browser, 'lambda')[0]) == position + 1, f'"{plus}" clicked: one step')
    # The readouts and the description follow a change.
    desc0 = js(browser, 'document.getElementById("linkDescription").textContent')
    js(browser, 'document.getElementById("link-length").focus()')
    browser.key('Home', key_code=36)
    check(js(browser, 'document.getElementById("linkDescription").textContent') != desc0,
          'the description renewed on a change')
    # The announcement once the change settles.
    browser.wait_for('document.getElementById("linkAnnouncement").textContent.length > 0', timeout=3)
    check(True, 'one announcement: ' + js(browser, 'document.getElementById("linkAnnouncement").textContent')[:80])


def net_dispersion(browser):
    """The net dispersion's readout, ps/nm."""
    line = js(browser, 'document.querySelectorAll("#linkReadouts li")[6].textContent')
    number = re.search(r'([-−]?[0-9]+(?:[.,][0-9]+)?) ps/nm', line)
    check(number is not None, f'the net dispersion reads as a number: {line}')
    return float(number.group(1).replace('−', '-').replace(',', '.')) if number else float('nan')


def test_compensation_share(browser, url):
    """"Kompenzace" in %: sets the compensating length; the length moves it."""
    open_page(browser, url + '#trasa?length=80&lambda=1550&dcf=0')
    check(control(browser, 'dcfshare')[1] == '0 %', 'no compensation at first: '
          + control(browser, 'dcfshare')[1])
    first = net_dispersion(browser)
    scroll_into_view(browser, 'link-dcfshare')
    x, y, w, h = browser.centre('link-dcfshare')
    browser.drag(x + 4, y + h / 2, x + w * 0.33, steps=8)
    js(browser, 'document.getElementById("link-dcfshare").focus()')
    for percent in (100, 50):
        for _ in range(200):
            at = int(control(browser, 'dcfshare')[0])
            if at == percent:
                break
            browser.key('ArrowRight' if at < percent else 'ArrowLeft', key_code=39 if at < percent else 37)
        position, text, _ = control(browser, 'dcfshare')
        check(position == str(percent) and text == f'{percent} %', f'the share at {percent} %: {text}')
        net = net_dispersion(browser)
        check(abs(net - first * (1 - percent / 100)) <= 0.01 * first,
              f'{percent} %: net dispersion {net} of {first} ps/nm')
        # The address is written once the change settles.
        js(browser, 'new Promise(r => setTimeout(r, 600))')
        km = float(settings_of_address(browser).get('dcf', 'nan'))
        check(km > 0 and control(browser, 'dcf')[1] == f'{km:.1f} km',
              f'the length follows: {control(browser, "dcf")[1]}, address dcf={km}')
    # The length's slider moved: the share follows it.
    share = int(control(browser, 'dcfshare')[0])
    js(browser, 'document.getElementById("link-dcf").focus()')
    browser.key('PageUp', key_code=33)
    check(int(control(browser, 'dcfshare')[0]) > share, 'a longer compensating span: a larger share: '
          + control(browser, 'dcfshare')[1])


def test_lessons_and_files(browser, url):
    open_page(browser, url + '#trasa')
    count = js(browser, 'document.querySelectorAll("#linkLessons button").length')
    check(count == 6, f'{count} lessons')
    addresses = set()
    for i in range(count):
        js(browser, f'document.querySelectorAll("#linkLessons button")[{i}].id = "lesson{i}"')
        scroll_into_view(browser, f'lesson{i}')
        browser.click(*centre(browser, f'lesson{i}'))
        sentence = js(browser, 'document.getElementById("linkLessonSentence").textContent')
        check(len(sentence) > 5, f'lesson {i}: its sentence shown')
        js(browser, 'new Promise(r => setTimeout(r, 300))')
        addresses.add(js(browser, 'location.hash'))
    check(len(addresses) == count, f'each of the {count} lessons its own settings in the address')
    buttons = ['linkSavePng', 'linkSaveSvg', 'linkSaveCsv', 'linkSaveXlsx']
    check(js(browser, '!!document.getElementById("linkSaveXlsx")'), 'the view offers the workbook')
    for button in buttons:
        if js(browser, f'!!document.getElementById("{button}")'):
            scroll_into_view(browser, button)
            browser.click(*centre(browser, button))
    end = js(browser, 'performance.now()') + 10000
    files = []
    while js(browser, 'performance.now()') < end:
        files = os.listdir(browser.downloads)
        if len([f for f in files if not f.endswith('.crdownload')]) >= len(buttons):
            break
        js(browser, 'new Promise(r => setTimeout(r, 100))')
    pngs = [f for f in files if f.endswith('.png')]
    svgs = [f for f in files if f.endswith('.svg')]
    check(pngs and open(os.path.join(browser.downloads, pngs[0]), 'rb').read(8) == b'\x89PNG\r\n\x1a\n',
          f'the PNG saved: {pngs}')
    svg = open(os.path.join(browser.downloads, svgs[0]), 'rb').read().decode() if svgs else ''
    check('<svg' in svg, f'the SVG saved: {svgs}')
    # The caption below the pictures: the settings and the readouts.
    readout = js(browser, 'document.querySelector("#linkReadouts li").textContent')
    check(readout.split(':')[0] in svg, f'the SVG\'s caption has the readouts ({readout.split(":")[0]})')
    png = open(os.path.join(browser.downloads, pngs[0]), 'rb').read() if pngs else b''
    png_height = int.from_bytes(png[20:24], 'big') if pngs else 0
    check(png_height > js(browser, 'document.getElementById("linkDrawing").clientHeight'),
          f'the PNG with its caption band below the drawing: {png_height} px high')
    csvs = [f for f in files if f.endswith('.csv')]
    csv = open(os.path.join(browser.downloads, csvs[0]), encoding='utf-8-sig').read() if csvs else ''
    rows = [line for line in csv.split('\n') if line and not line.startswith('#')]
    check(len(rows) > 1000 and readout.split(':')[0] in csv, f'the CSV saved: {len(rows)} rows')
    xlsxs = [f for f in files if f.endswith('.xlsx')]
    check(xlsxs and workbook_read(os.path.join(browser.downloads, xlsxs[0]), readout.split(':')[0]),
          f'the workbook saved and read by LibreOffice: {xlsxs}')


def workbook_read(xlsx, readout):
    """The page's workbook as LibreOffice Calc reads it: the readouts on the
    first sheet, the signals' chart and the eye's beside it, the numbers on
    the second sheet."""
    import shutil
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    from csv_libreoffice import cells_of, charts_of, convert  # noqa: E402
    soffice = shutil.which('soffice') or shutil.which('libreoffice')
    if not soffice:
        print('FAIL LibreOffice (soffice) is not installed')
        return False
    outdir = tempfile.mkdtemp(prefix='kvl-link-xlsx-')
    try:
        convert(soffice, outdir, 'cs_CZ.UTF-8', [xlsx])
        fods = os.path.join(outdir, os.path.splitext(os.path.basename(xlsx))[0] + '.fods')
        texts = ' '.join(r[0][1] for r in cells_of(fods, 0) if r and r[0][1])
        numbers = [r for r in cells_of(fods, 1)[1:] if r and r[0][0] == 'float']
        charts = charts_of(fods)
        print(f'     workbook: {len(numbers)} rows of numbers, charts {charts}')
        return (readout in texts and 'Optická trasa' in texts and len(numbers) > 1000 and
                charts == [('chart:scatter', 2), ('chart:scatter', 1)])
    finally:
        shutil.rmtree(outdir, ignore_errors=True)


def test_menu_commands(browser, url):
    """The menu bar's commands and keys act on the view while it is shown."""
    open_page(browser, url + '#trasa?length=123')
    js(browser, 'document.querySelectorAll("#menubar summary")[0].id = "fileMenuSummary"')
    browser.click(*centre(browser, 'fileMenuSummary'))
    browser.click(*centre(browser, 'copyLink'))
    browser.wait_for('document.getElementById("linkStatus").textContent.length > 0', timeout=5)
    status = js(browser, 'document.getElementById("linkStatus").textContent')
    check('#trasa?' in status and 'length=123' in status, f'"Kopírovat odkaz": the view\'s address ({status[:70]}…)')
    check(js(browser, 'location.hash').startswith('#trasa?'), 'the address still the view\'s')
    check(shown(browser), 'the view still shown')

    def downloaded(action):
        for name in os.listdir(browser.downloads):
            os.remove(os.path.join(browser.downloads, name))
        action()
        end = js(browser, 'performance.now()') + 5000
        while js(browser, 'performance.now()') < end:
            files = [f for f in os.listdir(browser.downloads) if not f.endswith('.crdownload')]
            if files:
                return files
            js(browser, 'new Promise(r => setTimeout(r, 100))')
        return []

    def from_menu():
        browser.click(*centre(browser, 'fileMenuSummary'))
        browser.click(*centre(browser, 'exportData'))

    def by_key():
        js(browser, 'document.getElementById("link-length").focus()')
        browser.key('e', code='KeyE', key_code=69, modifiers=2)
    for what, action in (('"Exportovat data"', from_menu), ('Ctrl+E', by_key)):
        files = downloaded(action)
        check(files == ['optická-trasa.csv'], f'{what}: the link\'s CSV: {files}')
    browser.key('r', code='KeyR', key_code=82, modifiers=2)
    check(control(browser, 'length')[1].startswith('80'), 'Ctrl+R: the link\'s start settings')
    check(shown(browser), 'and the view still shown')


# Hostile and odd addresses: (what, the text after "#trasa?", the control, what
# its display must hold, or None where only the rest matters).
HOSTILE = [
    ('a number above the range', 'length=99999', 'length', '500'),
    ('a number below the range', 'length=-5', 'length', '0'),
    ('not a number', 'length=abc', 'length', '80'),
    ('a long number', 'length=' + '1' * 400, 'length', '80'),
    ('NaN', 'length=NaN', 'length', '80'),
    ('Infinity', 'length=Infinity', 'length', None),
    ('markup in the bits', 'pattern=bits&bits=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E', 'bits', None),
    ('bits of other characters', 'pattern=bits&bits=10102010', 'bits', None),
    ('a broken escape', 'length=%E0%A4%A', 'length', None),
    ('an unknown key', 'nonsense=1&__proto__=1&constructor=2', 'length', '80'),
    ('a key twice', 'length=100&length=120', 'length', None),
    ('a huge address', 'length=100&' + 'x=1&' * 3000, 'length', None),
    ('a choice out of range', 'fibre=99', 'fibre', None),
]


def test_hostile(browser, url):
    # The address changed in place (a link followed inside the page): the
    # view follows it without a reload.
    open_page(browser, url + '#trasa?length=100')
    js(browser, 'window.kvlNotReloaded = true; location.hash = "#trasa?length=300"')
    browser.wait_for('document.getElementById("link-length-value").value.startsWith("300")', timeout=5)
    check(js(browser, 'window.kvlNotReloaded === true'), 'a new #trasa?... address followed in place')
    js(browser, 'location.hash = "#trasa?length=99999"')
    browser.wait_for('document.getElementById("link-length-value").value.startsWith("500")', timeout=5)
    check(True, 'and clamped there too')
    for what, query, key, expected in HOSTILE:
        open_page(browser, url + '#trasa?' + query)
        check(shown(browser), f'{what}: the view opens')
        value = control(browser, key)
        if expected is not None:
            check(expected in value[1] or value[0] == expected, f'{what}: {key} shows {value[1]!r}')
        check(js(browser, 'document.querySelectorAll("#linkView img, #linkView script").length') == 0,
              f'{what}: no markup in the view')
        check(not js(browser, '!!window.kvlAlerted'), f'{what}: nothing ran')
    # The round trip: settings set with the controls, the address opened anew,
    # the same controls' positions.
    open_page(browser, url + '#trasa')
    for key, keys in (('length', 7), ('lambda', 3), ('rate', 2), ('launch', 4)):
        js(browser, f'document.getElementById("link-{key}").focus()')
        for _ in range(keys):
            browser.key('ArrowRight', key_code=39)
    js(browser, 'new Promise(r => setTimeout(r, 400))')
    before = {k: control(browser, k) for k in ('length', 'lambda', 'rate', 'launch', 'fibre')}
    address = js(browser, 'location.href')
    open_page(browser, address)
    after = {k: control(browser, k) for k in before}
    check(before == after, f'the address round trip: {before} / {after}')


def test_language_and_ax(browser, url):
    open_page(browser, url + '#trasa')
    texts = ax_texts(browser)
    names = [name for _, name in texts]
    readouts = js(browser, '[...document.querySelectorAll("#linkReadouts li")].map(l => l.textContent)')
    check(len(readouts) >= 3, f'{len(readouts)} readouts')
    missing = [r for r in readouts if not any(r in n for n in names)]
    check(not missing, f'every readout in the accessibility tree: missing {missing[:3]}')
    verdict = js(browser, 'document.getElementById("linkVerdict").textContent')
    check(any(role == 'status' for role, _ in texts) or
          js(browser, 'document.getElementById("linkVerdict").getAttribute("role")') == 'status',
          'the verdict in a live region (status)')
    check(verdict and any(verdict in n for n in names), f'the verdict in the tree: {verdict[:60]}')
    description = js(browser, 'document.getElementById("linkDescription").textContent')
    check(len(description) > 20 and any(description[:40] in n for n in names),
          'the picture\'s description in the tree')
    sliders = [(role, name) for role, name in texts if role == 'slider']
    check(len(sliders) >= 8 and all(name for _, name in sliders), f'{len(sliders)} sliders, each named')
    # English.
    js(browser, 'document.getElementById("english").click()')
    check(js(browser, 'document.getElementById("linkTitle").textContent') == 'Optical Link', 'English title')
    check(js(browser, 'document.documentElement.lang') == 'en', 'the page in English')
    check(shown(browser), 'the view stays shown in English')
    js(browser, 'document.getElementById("czech").click()')
    check(js(browser, 'document.getElementById("linkTitle").textContent') == 'Optická trasa', 'Czech again')


def test_axe(browser, url, axe):
    for scheme in ('light', 'dark'):
        browser.send('Emulation.setEmulatedMedia', features=[{'name': 'prefers-color-scheme', 'value': scheme}])
        open_page(browser, url + '#trasa?pattern=pulse')
        browser.evaluate(axe)
        found = axe_violations(browser)
        check(found == [], f'axe on the view ({scheme}): {found}')
        if scheme == 'dark':
            background = js(browser, 'getComputedStyle(document.body).backgroundColor')
            check(background not in ('rgb(255, 255, 255)', 'rgba(0, 0, 0, 0)'), f'dark page: {background}')
    browser.send('Emulation.setEmulatedMedia', features=[])


def test_touch(browser, url, shots):
    for name, width, height in (('phone', 360, 780), ('tablet', 768, 1024)):
        if name == 'phone':
            browser.phone(width, height)
        else:
            browser.send('Emulation.setDeviceMetricsOverride', width=width, height=height, deviceScaleFactor=2,
                         mobile=True)
            browser.send('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)
        open_page(browser, url + '#trasa')
        check(js(browser, 'document.documentElement.scrollWidth') <= width, f'{name}: the page no wider than the screen')
        check(abs(js(browser, 'document.getElementById("linkDrawing").getBoundingClientRect().width') - width) < 40,
              f'{name}: the picture across the screen')
        if shots:
            browser.screenshot(os.path.join(shots, f'page-link-{name}.png'))
        position = int(control(browser, 'length')[0])
        js(browser, '(() => { const b = document.getElementById("link-length").nextElementSibling; b.id = "lengthUp"; '
                    'b.previousElementSibling.previousElementSibling.id = "lengthDown"; })()')
        scroll_into_view(browser, 'lengthUp')
        box = browser.centre('lengthUp')
        check(box[2] >= 44 and box[3] >= 44, f'{name}: "+" is a finger\'s target: {box[2]:.0f} x {box[3]:.0f}')
        browser.tap(*centre(browser, 'lengthUp'))
        check(int(control(browser, 'length')[0]) == position + 1, f'{name}: a tap on "+" moves one step')
        browser.tap(*centre(browser, 'lengthDown'))
        browser.tap(*centre(browser, 'lengthDown'))
        check(int(control(browser, 'length')[0]) == position - 1, f'{name}: two taps on "−" two steps back')
        # A touch drag on the slider.
        scroll_into_view(browser, 'link-lambda')
        x, y, w, h = browser.centre('link-lambda')
        before = control(browser, 'lambda')[0]
        browser.touch_drag(x + w * 0.75, y + h / 2, x + w * 0.2, steps=8)
        check(control(browser, 'lambda')[0] != before, f'{name}: a touch drag moves the wavelength')
        # Every display's text whole.
        clipped = js(browser, '[...document.querySelectorAll("#linkControls output")]'
                              '.filter(o => o.scrollWidth > o.clientWidth + 1).map(o => o.id)')
        check(clipped == [], f'{name}: every display whole: {clipped}')
        if shots:
            js(browser, 'window.scrollTo(0, 0)')
            settle(browser)
        browser.send('Emulation.clearDeviceMetricsOverride')
        browser.send('Emulation.setTouchEmulationEnabled', enabled=False)


def canvas_pixels(browser):
    return js(browser, 'document.getElementById("linkDrawing").toDataURL("image/png")')


def test_drawn_in_part(browser, url):
    """The drawing after a drag, redrawn a panel at a time, is the drawing
    of a fresh load of the same settings, for each kind of situation; and
    several changes in one frame of a drag are computed once in it and once
    in the next frame, which shows the last of them."""
    for address in ('trasa?pattern=prbs7&rate=10&fibre=g652&lambda=1550',
                    'trasa?pattern=pulse&t0=10&source=dfb&width=0.1',
                    'trasa?pattern=prbs7&rate=10&fibre=g652&lambda=1310&length=40&code=rz'):
        open_page(browser, url + '#' + address)
        scroll_into_view(browser, 'link-length')
        x, y, w, h = browser.centre('link-length')
        browser.drag(x + 4, y + h / 2, x + w * 0.4, steps=12)
        scroll_into_view(browser, 'link-rate')
        x, y, w, h = browser.centre('link-rate')
        browser.drag(x + w * 0.5, y + h / 2, x + w * 0.3, steps=6)
        settle(browser)
        dragged = canvas_pixels(browser)
        # The address follows the settings shortly after the last change.
        browser.wait_for(f'location.hash !== "#{address}"', timeout=3)
        time.sleep(0.3)
        final = js(browser, 'location.hash')
        open_page(browser, url + final)
        settle(browser)
        check(canvas_pixels(browser) == dragged,
              f'{address}: the drawing after a drag is that of a fresh load of {final[:70]}')
    # Changes in one frame while the pointer is down on a control.
    open_page(browser, url + '#trasa?length=10')
    counts = js(browser, '''(() => {
      const input = document.getElementById("link-length");
      input.dispatchEvent(new PointerEvent("pointerdown", { bubbles: true }));
      const before = window.kvlLinkUpdates;
      for (const v of [20, 30, 40, 50]) {
        input.value = v;
        input.dispatchEvent(new Event("input", { bubbles: true }));
      }
      const now = window.kvlLinkUpdates - before;
      return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => {
        resolve([now, window.kvlLinkUpdates - before, document.getElementById("link-length-value").value]);
        window.dispatchEvent(new PointerEvent("pointerup", { bubbles: true }));
      })));
    })()''')
    check(counts[0] == 1 and counts[1] == 2,
          f'four changes in a frame of a drag: computed {counts[0]} at once, {counts[1]} by the next frames')
    # The same position again, computed at once (no pointer down): the same display.
    again = js(browser, '''(() => { const i = document.getElementById("link-length");
      i.dispatchEvent(new Event("input", { bubbles: true }));
      return document.getElementById("link-length-value").value; })()''')
    check(counts[2] == again and control(browser, 'length')[0] == '50', f'the last change shown: {counts[2]}')


def main():
    page = os.path.abspath(sys.argv[1])
    url = 'file://' + page
    shots = os.environ.get('KVL_PAGE_SCREENSHOTS')
    axe = axe_source()
    browser = Browser()
    try:
        browser.send('Page.addScriptToEvaluateOnNewDocument',
                     source='window.alert = () => { window.kvlAlerted = true; };')
        test_address_and_menu(browser, url, shots)
        test_keys_and_mouse(browser, url)
        test_compensation_share(browser, url)
        test_lessons_and_files(browser, url)
        test_menu_commands(browser, url)
        test_hostile(browser, url)
        test_language_and_ax(browser, url)
        test_axe(browser, url, axe)
        test_drawn_in_part(browser, url)
        test_touch(browser, url, shots)
        errors = browser.errors()
        check(errors == [], f'no script errors: {errors[:3]}')
    finally:
        browser.close()
    if failures:
        print(f'{len(failures)} failed')
        sys.exit(1)
    print('all passed')


if __name__ == '__main__':
    main()
