#!/usr/bin/python3
# The window as a screen reader sees it: the real program on its own D-Bus
# session and accessibility (AT-SPI) bus, read through AT-SPI like Orca reads
# it, and driven with real input through the X server (xdotool, XTEST).
#   a11y_names.py PROGRAM X11_WINDOW
# Needs an X display (xvfb-run), dbus-run-session, at-spi2-core, python3-gi
# with the Atspi typelib (python3-pyatspi) and xdotool. Checks:
#   - every slider, the glass choice, the signal field and every value display
#     is named by the label beside it (without its colon), the mode items and
#     the lock box by their texts, and each display's text is what it shows;
#   - the drawing panel is a chart whose description says what it shows;
#   - real key presses and clicks show at once in the displays' texts and in
#     the description (the sinusoid count in its three Czech forms, the fibre
#     length, the demonstration, the signal's bits);
#   - after "Jazyk" → "English" the names and the description are English,
#     and so they are when the program starts with LANGUAGE=en;
#   - F1's page, in Czech and in English, is a text object (AT-SPI Text) read
#     line by line: headings before their paragraphs, each table row a line
#     with every cell named by its column, no HTML references; its caret is
#     set through AT-SPI and moved by the Down key.
# Python is Debian's own (/usr/bin/python3), where the Atspi bindings are.
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

if os.environ.get("KVL_A11Y_OWN_BUS") != "1":
    # A session bus of our own, gone with this test: never the desktop's.
    os.environ["KVL_A11Y_OWN_BUS"] = "1"
    os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable] + sys.argv)

import ctypes  # noqa: E402
import ctypes.util  # noqa: E402

import gi  # noqa: E402

gi.require_version("Atspi", "2.0")
gi.require_version("Gio", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

PROGRAM, X11_WINDOW = sys.argv[1], sys.argv[2]

# One connection to the X server held for the whole test: an X server with
# no client left resets, and a program started during the reset cannot open
# the display (GTK: "Unable to initialize GTK+"). The test starts and closes
# the program several times in a row.
_libx11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
_libx11.XOpenDisplay.restype = ctypes.c_void_p
_libx11.XOpenDisplay.argtypes = [ctypes.c_char_p]
HELD_DISPLAY = _libx11.XOpenDisplay(None)
# In the title in both languages.
TITLE = "KVL"
# Slow builds (AddressSanitizer) start and answer more slowly; the waits end
# as soon as what they wait for is there.
START_TIMEOUT = 120
TIMEOUT = 30

failures = []


class Gone(Exception):
    """What a wait waits for cannot come any more."""


def fail(message):
    print("FAIL:", message, flush=True)
    failures.append(message)


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe() until it returns something true; returns that or None."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            result = probe()
            if result:
                return result
        except GLib.Error as error:  # an object that went away meanwhile
            last_error = error
        except Gone as error:
            fail(str(error))
            return None
        if time.monotonic() > deadline:
            fail("timed out waiting for %s%s" % (what, ": %s" % last_error if last_error else ""))
            return None
        time.sleep(0.05)


def quiet(*command):
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)


# ---------------------------------------------------------------------------
# The accessibility bus.

def start_accessibility_bus():
    for launcher in ("/usr/libexec/at-spi-bus-launcher",
                     "/usr/lib/at-spi2-core/at-spi-bus-launcher"):
        if os.access(launcher, os.X_OK):
            break
    else:
        sys.exit("FAIL: at-spi-bus-launcher not found (package at-spi2-core)")
    process = subprocess.Popen([launcher, "--launch-immediately"], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def address():
        reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                  None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NO_AUTO_START,
                                  1000, None)
        return reply.unpack()[0]

    if not wait_for("the accessibility bus", address):
        process.terminate()
        sys.exit(1)
    return process


# ---------------------------------------------------------------------------
# The window's tree.

class Node:
    """One accessible object, read once."""

    def __init__(self, accessible):
        self.accessible = accessible
        self.role = accessible.get_role()
        self.name = accessible.get_name() or ""
        self.description = accessible.get_description() or ""
        interfaces = accessible.get_interfaces()
        self.text = (Atspi.Text.get_text(accessible, 0, -1) if "Text" in interfaces else None)
        self.value = (Atspi.Value.get_current_value(accessible) if "Value" in interfaces
                      else None)
        # What a screen reader speaks as the value: the attribute "valuetext"
        # (Orca reads it first) and the value's own text.
        self.value_text = None
        if "Value" in interfaces:
            self.value_text = (accessible.get_attributes() or {}).get("valuetext")
            if Atspi.Value.get_text(accessible) != self.value_text:
                self.value_text = ("valuetext %r, Value.Text %r"
                                   % (self.value_text, Atspi.Value.get_text(accessible)))

    def centre(self):
        box = self.accessible.get_extents(Atspi.CoordType.SCREEN)
        return box.x + box.width // 2, box.y + box.height // 2

    def __repr__(self):
        return "%s %r" % (Atspi.Role(self.role).value_nick, self.name)


def find_application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application and application.get_process_id() == pid:
            return application
    return None


def window_nodes(application):
    """Every object of the program's main window, in the order of the tree."""
    nodes = []
    for i in range(application.get_child_count()):
        frame = application.get_child_at_index(i)
        if frame.get_role() == Atspi.Role.FRAME and TITLE in (frame.get_name() or ""):
            pending = [frame]
            while pending:
                accessible = pending.pop(0)
                nodes.append(Node(accessible))
                pending += [accessible.get_child_at_index(j)
                            for j in range(accessible.get_child_count())]
    return nodes


def only(nodes, role, name):
    found = [n for n in nodes if n.role == role and n.name == name]
    return found[0] if len(found) == 1 else None


# ---------------------------------------------------------------------------
# What the window should say, in each language.

# Each slider's label as its name, its start position and its display's
# text; the glass choice and the signal field; the mode items and the lock.
CZECH = {
    "sliders": [
        ("Počet sinusovek", 2, "2"),
        ("Délka optického vlákna", 0, "0.000 mm"),
        ("Vlnová délka od", 400, "400 nm"),
        ("Vlnová délka do", 500, "500 nm"),
        ("Délka pulzu", 600, "V teto demonstraci nelze menit."),
        ("Měřítko grafu (osa x)", 4, "V teto demonstraci nelze menit."),
    ],
    "glass": ("Materiálová konstanta B", "3.540000e-15"),
    "signal": ("Binární signál (8 bitů)", "01010000"),
    "buttons": [(Atspi.Role.RADIO_BUTTON, "Sinusovky"),
                (Atspi.Role.RADIO_BUTTON, "Binární signál"),
                (Atspi.Role.CHECK_BOX, "Zablokovat rozdíl")],
    "drawing": "Vstupní a výstupní signál, 2 sinusovky, vlákno 0.000 mm, "
               "vlnové délky 400 nm až 500 nm",
}
ENGLISH = {
    "sliders": [
        ("Number of sinusoids", 2, "2"),
        ("Optical fibre length", 0, "0.000 mm"),
        ("Wavelength from", 400, "400 nm"),
        ("Wavelength to", 500, "500 nm"),
        ("Pulse length", 600, "Fixed in this demonstration."),
        ("Graph scale (x axis)", 4, "Fixed in this demonstration."),
    ],
    "glass": ("Material constant B", "3.540000e-15"),
    "signal": ("Binary signal (8 bits)", "01010000"),
    "buttons": [(Atspi.Role.RADIO_BUTTON, "Sinusoids"),
                (Atspi.Role.RADIO_BUTTON, "Binary signal"),
                (Atspi.Role.CHECK_BOX, "Lock difference")],
    "drawing": "Input and output signal, 2 sinusoids, fibre 0.000 mm, "
               "wavelengths 400 nm to 500 nm",
}

NAMED_ROLES = (Atspi.Role.SLIDER, Atspi.Role.TEXT, Atspi.Role.COMBO_BOX,
               Atspi.Role.RADIO_BUTTON, Atspi.Role.CHECK_BOX, Atspi.Role.CHART)


def check_start_state(nodes, expected, language):
    """The names, values, texts and the description of a window just opened."""
    for node in nodes:
        if node.role in NAMED_ROLES and not node.name.strip():
            fail("%s: a %s has no name" % (language, Atspi.Role(node.role).value_nick))
    for name, position, shown in expected["sliders"]:
        slider = only(nodes, Atspi.Role.SLIDER, name)
        display = only(nodes, Atspi.Role.TEXT, name)
        if not slider:
            fail("%s: no one slider named %r" % (language, name))
        elif slider.value != position:
            fail("%s: the slider %r stands at %s, not %s" % (language, name, slider.value,
                                                             position))
        elif slider.value_text != shown:
            fail("%s: the slider %r speaks its value as %r, not %r" % (language, name,
                                                                       slider.value_text, shown))
        if not display:
            fail("%s: no one value display named %r" % (language, name))
        elif display.text != shown:
            fail("%s: the display %r reads %r, not %r" % (language, name, display.text, shown))
    glass_name, cauchy_b = expected["glass"]
    if not only(nodes, Atspi.Role.COMBO_BOX, glass_name):
        fail("%s: no one glass choice named %r" % (language, glass_name))
    display = only(nodes, Atspi.Role.TEXT, glass_name)
    if not display or display.text != cauchy_b:
        fail("%s: no display %r reading %r" % (language, glass_name, cauchy_b))
    signal_name, bits = expected["signal"]
    signal = only(nodes, Atspi.Role.TEXT, signal_name)
    if not signal or signal.text != bits:
        fail("%s: no signal field %r reading %r" % (language, signal_name, bits))
    for role, name in expected["buttons"]:
        if not only(nodes, role, name):
            fail("%s: no one %s named %r" % (language, Atspi.Role(role).value_nick, name))
    charts = [n for n in nodes if n.role == Atspi.Role.CHART]
    if len(charts) != 1:
        fail("%s: %d charts instead of the drawing panel" % (language, len(charts)))
    elif charts[0].description != expected["drawing"]:
        fail("%s: the drawing is described as %r, not %r" % (language, charts[0].description,
                                                              expected["drawing"]))


# ---------------------------------------------------------------------------
# The program.

class Program:
    def __init__(self, language, scratch):
        environment = dict(os.environ, LANG="C", LC_ALL="C", LANGUAGE=language,
                           XDG_CONFIG_HOME=os.path.join(scratch, "config"))
        for name in ("LC_MESSAGES", "NO_AT_BRIDGE", "GTK_MODULES"):
            environment.pop(name, None)
        os.makedirs(scratch)
        self.log_path = os.path.join(scratch, "program.log")
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen([PROGRAM], env=environment, stdin=subprocess.DEVNULL,
                                            stdout=log, stderr=log)
        self.application = None

    def connect(self):
        """Waits until the window is in the desktop's tree, whole."""
        def ready():
            if self.process.poll() is not None:
                raise Gone("the program ended with status %d" % self.process.returncode)
            application = find_application(self.process.pid)
            if not application:
                return None
            nodes = window_nodes(application)
            if sum(n.role == Atspi.Role.SLIDER for n in nodes) == 6:
                # Read every object afresh: the names change as the user acts.
                application.set_cache_mask(Atspi.Cache.NONE)
                return application
            return None

        self.application = wait_for("the program in the accessibility tree", ready,
                                    START_TIMEOUT)
        return self.application is not None

    def nodes(self):
        self.application.clear_cache()
        return window_nodes(self.application)

    def close(self):
        """Closes the window as its close box does; the program must end with 0."""
        if self.process.poll() is None:
            subprocess.run([X11_WINDOW, "close", TITLE], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            try:
                self.process.wait(START_TIMEOUT)
            except subprocess.TimeoutExpired:
                fail("the program still runs after its window was closed")
                self.process.kill()
                self.process.wait()
        if self.process.returncode != 0:
            fail("the program ended with status %d" % self.process.returncode)
            with open(self.log_path, errors="replace") as log:
                sys.stdout.write(log.read()[-4000:])


def click(node):
    x, y = node.centre()
    quiet("xdotool", "mousemove", str(x), str(y))
    quiet("xdotool", "click", "1")


def key(*names):
    for name in names:
        quiet("xdotool", "key", name)


def expect(program, what, check):
    """Waits until check(nodes) holds for a fresh reading of the window."""
    last = {}

    def probe():
        nodes = program.nodes()
        last["chart"] = [n.description for n in nodes if n.role == Atspi.Role.CHART]
        return check(nodes)

    if not wait_for(what, probe):
        print("  the drawing's description:", last.get("chart"), flush=True)


def text_of(nodes, role, name):
    node = only(nodes, role, name)
    return node.text if node else None


def description(nodes):
    charts = [n for n in nodes if n.role == Atspi.Role.CHART]
    return charts[0].description if len(charts) == 1 else None


def focus(program, role, name):
    node = only(program.nodes(), role, name)
    if not node:
        fail("no %s named %r to click" % (Atspi.Role(role).value_nick, name))
        return False
    click(node)
    return wait_for("the focus on %r" % name, lambda: node.accessible.get_state_set().contains(
        Atspi.StateType.FOCUSED))


def in_window(program, title, wanted):
    """The first accessible, breadth first, in the program's window named
    title for which wanted(accessible) holds; None when there is none."""
    for i in range(program.application.get_child_count()):
        window = program.application.get_child_at_index(i)
        if window and window.get_name() == title:
            pending = [window]
            while pending:
                accessible = pending.pop(0)
                if accessible is not window and wanted(accessible):
                    return accessible
                pending += [accessible.get_child_at_index(j)
                            for j in range(accessible.get_child_count())]
    return None


# The help page in each language: the window's title, whole lines of its
# text (a heading, the start of the paragraph that must follow it, two rows
# of the glass tables with every cell named by its column), and a text that
# must be there as written (an apostrophe, not its HTML reference).
HELP = {
    "Czech": {
        "title": "O modelu",
        "close": "Zavřít",
        "headings": [("Co program ukazuje", "Světlo různých vlnových délek"),
                     ("Dva modely skla", "Model skla se volí"),
                     ("Kde model přestává být fyzikou", "Cauchyho rovnice popisuje sklo")],
        "rows": ["Sklo: Fused silica; A: 1.458; B [m²]: 3.540000e-15",
                 "Sklo: Dense flint glass SF10; A: 1.728; B [m²]: 1.342000e-14"],
        "row start": "Sklo: Dense flint glass SF10; Zdroj: SCHOTT SF10; B1: 1.61625977; ",
        "row end": "; Rozsah: 0.38–2.325 µm",
        "written": "Index lomu skla podle Cauchyho rovnice",
    },
    "English": {
        "title": "About the Model",
        "close": "Close",
        "headings": [("What the program shows", "Light of different wavelengths"),
                     ("Two models of the glass", "The glass model is chosen"),
                     ("Where the model stops being physics", "Cauchy's equation describes")],
        "rows": ["Glass: Fused silica; A: 1.458; B [m²]: 3.540000e-15",
                 "Glass: Dense flint glass SF10; A: 1.728; B [m²]: 1.342000e-14"],
        "row start": "Glass: Dense flint glass SF10; Source: SCHOTT SF10; B1: 1.61625977; ",
        "row end": "; Range: 0.38–2.325 µm",
        "written": "follows Cauchy's equation",
    },
}

ENTITY = re.compile(r"&(#[0-9]+|#x[0-9a-fA-F]+|[a-zA-Z]+);")


def text_lines(accessible):
    """The object's text line by line, as a screen reader reads it with the
    arrow keys: each line with the offset it starts at, its text (no-break
    spaces read as spaces, word joiners as nothing) and whether a paragraph
    ends with it."""
    lines = []
    offset = 0
    count = Atspi.Text.get_character_count(accessible)
    while offset < count:
        line = Atspi.Text.get_text_at_offset(accessible, offset,
                                             Atspi.TextBoundaryType.LINE_START)
        if line.end_offset <= offset:
            fail("the line at offset %d ends at %d" % (offset, line.end_offset))
            break
        lines.append((line.start_offset, line.content.rstrip("\n").replace("\u00a0", " ").replace("\u2060", ""),
                      line.content.endswith("\n") or line.end_offset >= count))
        offset = line.end_offset
    return lines


def help_page(program, language):
    """F1's page about the model, read as a screen reader reads it: a text
    object, line by line, headings before their paragraphs, each table row
    a line with every cell named by its column; the caret placed on a line
    and moved to the next with the Down key."""
    wanted = HELP[language]
    title = wanted["title"]
    first_heading = wanted["headings"][0][0]
    key("F1")

    def page():
        return in_window(program, title, lambda accessible: (
            "Text" in accessible.get_interfaces()
            and first_heading in Atspi.Text.get_text(accessible, 0, -1)))

    found = wait_for("a text object (AT-SPI Text) in %r holding its page" % title, page)
    if found:
        if found.get_role() != Atspi.Role.TEXT or found.get_name() != title:
            fail("%s: the help text is a %s named %r" % (
                language, Atspi.Role(found.get_role()).value_nick, found.get_name()))
        lines = text_lines(found)
        texts = [text for _, text, _ in lines]
        whole = Atspi.Text.get_text(found, 0, -1)
        for heading, paragraph in wanted["headings"]:
            if heading not in texts:
                fail("%s: no line reads the heading %r" % (language, heading))
                continue
            after = [t for t in texts[texts.index(heading) + 1:] if t.strip()]
            if not after or not after[0].startswith(paragraph):
                fail("%s: after the heading %r comes %r, not its paragraph %r..." % (
                    language, heading, after[0] if after else None, paragraph))
        order = [texts.index(h) for h, _ in wanted["headings"] if h in texts]
        if order != sorted(order):
            fail("%s: the headings are out of order: %s" % (language, order))
        for row in wanted["rows"]:
            if row not in texts:
                fail("%s: no line reads the table row %r" % (language, row))
        # A row of the wide table, one paragraph: one line, or where the
        # window is too narrow for it, lines that each begin with a cell.
        first = next((i for i, t in enumerate(texts) if t.startswith(wanted["row start"])), None)
        if first is None:
            fail("%s: no line begins the Sellmeier row %r" % (language, wanted["row start"]))
        else:
            last = next(i for i in range(first, len(lines)) if lines[i][2])
            parts = texts[first:last + 1]
            row = " ".join(p.strip() for p in parts)
            if not row.endswith(wanted["row end"]):
                fail("%s: the Sellmeier row reads %r" % (language, row))
            cells = set(cell.split(": ")[0] for cell in row.split("; "))
            split = [p for p in parts[1:] if p.strip().split(": ")[0] not in cells]
            if split:
                fail("%s: lines of the Sellmeier row begin inside a cell: %r" % (language, split))
        if wanted["written"] not in whole:
            fail("%s: the help text lacks %r" % (language, wanted["written"]))
        left = sorted(set(ENTITY.findall(whole)))
        if left:
            fail("%s: HTML references left in the help text: %s" % (language, left))

        # The caret on the line of the first glass, then Down: the next.
        row = next((i for i, (_, t, _) in enumerate(lines) if t == wanted["rows"][0]), None)
        if row is not None and row + 1 < len(lines):
            start, following = lines[row][0], lines[row + 1][0]
            if not Atspi.Text.set_caret_offset(found, start):
                fail("%s: the caret could not be set in the help text" % language)
            if not wait_for("the caret at %d" % start,
                            lambda: Atspi.Text.get_caret_offset(found) == start):
                print("  the caret is at", Atspi.Text.get_caret_offset(found), flush=True)
            if not found.get_state_set().contains(Atspi.StateType.FOCUSED):
                Atspi.Component.grab_focus(found)
            key("Down")
            if not wait_for("Down to move the caret to the next line (%d)" % following,
                            lambda: Atspi.Text.get_caret_offset(found) == following):
                print("  the caret is at", Atspi.Text.get_caret_offset(found), flush=True)

    # Closed with its button, as a screen reader's user does (a key would go
    # to whichever window has the focus).
    def close_button():
        return in_window(program, title, lambda accessible: (
            accessible.get_role() == Atspi.Role.PUSH_BUTTON
            and accessible.get_name() == wanted["close"]))

    button = wait_for("the help window's button %r" % wanted["close"], close_button)
    if button:
        Atspi.Action.do_action(button, 0)
    wait_for("the help window closed", lambda: not close_button())
    # The main window active again, as a window manager makes it when the
    # window it gave the focus to closes (the test runs without one).
    slider = next((n for n in program.nodes() if n.role == Atspi.Role.SLIDER), None)
    if slider:
        Atspi.Component.grab_focus(slider.accessible)


def czech_run(scratch):
    program = Program("", scratch)
    try:
        if not program.connect():
            return
        check_start_state(program.nodes(), CZECH, "Czech")

        # The sinusoid count through the keyboard, in its three Czech forms.
        if focus(program, Atspi.Role.SLIDER, "Počet sinusovek"):
            for keys, count, phrase in ((["End"], "20", "20 sinusovek"),
                                        (["Left"] * 16, "4", "4 sinusovky"),
                                        (["Home"], "1", "1 sinusovka")):
                key(*keys)
                expect(program, "the count %s in its display and the description" % count,
                       lambda nodes: text_of(nodes, Atspi.Role.TEXT, "Počet sinusovek") == count
                       and ", %s, " % phrase in (description(nodes) or ""))

        # The fibre length.
        if focus(program, Atspi.Role.SLIDER, "Délka optického vlákna"):
            key("End")
            expect(program, "the fibre length 0.951 mm",
                   lambda nodes: text_of(nodes, Atspi.Role.TEXT, "Délka optického vlákna")
                   == "0.951 mm" and description(nodes) ==
                   "Vstupní a výstupní signál, 1 sinusovka, vlákno 0.951 mm, "
                   "vlnové délky 400 nm až 500 nm")

        # A value set through the accessibility interface (switch access,
        # voice control) moves the display and the drawing with the slider.
        slider = only(program.nodes(), Atspi.Role.SLIDER, "Délka optického vlákna")
        if slider:
            Atspi.Value.set_current_value(slider.accessible, 500.0)
            expect(program, "the fibre length set through AT-SPI in its display and description",
                   lambda nodes: text_of(nodes, Atspi.Role.TEXT, "Délka optického vlákna")
                   == "0.500 mm" and ", vlákno 0.500 mm, " in (description(nodes) or "")
                   and only(nodes, Atspi.Role.SLIDER, "Délka optického vlákna").value_text
                   == "0.500 mm")
            Atspi.Value.set_current_value(slider.accessible, 951.0)
            expect(program, "the fibre length back at 0.951 mm",
                   lambda nodes: text_of(nodes, Atspi.Role.TEXT, "Délka optického vlákna")
                   == "0.951 mm")

        # The other demonstration, with the arrow key as in any radio group:
        # it selects, not only moves the focus.
        if focus(program, Atspi.Role.RADIO_BUTTON, "Sinusovky"):
            key("Right")
            expect(program, "the binary signal's description after Right",
                   lambda nodes: text_of(nodes, Atspi.Role.TEXT, "Délka pulzu")
                   == "1.00 microsekund" and description(nodes) ==
                   "Vstupní a výstupní binární signál 01010000, vlákno 40550.854 km, "
                   "délka pulzu 1.00 microsekund, vlnové délky 400 nm až 500 nm")
            expect(program, "the radio item 'Binární signál' checked",
                   lambda nodes: only(nodes, Atspi.Role.RADIO_BUTTON, "Binární signál").accessible
                   .get_state_set().contains(Atspi.StateType.CHECKED))
            expect(program, "the pulse slider speaking its display's text",
                   lambda nodes: only(nodes, Atspi.Role.SLIDER, "Délka pulzu").value_text
                   == "1.00 microsekund")
        help_page(program, "Czech")
        if focus(program, Atspi.Role.TEXT, "Binární signál (8 bitů)"):
            key("End", "BackSpace", "1")
            expect(program, "the typed bit in the description",
                   lambda nodes: "signál 01010001, " in (description(nodes) or ""))

        # English through the language menu, clicked as a user does.
        menu = only(program.nodes(), Atspi.Role.MENU, "Jazyk")
        if not menu:
            fail("no menu 'Jazyk'")
            return
        click(menu)
        english = wait_for("the item 'English' on screen", lambda: next(
            (n for n in program.nodes() if n.role == Atspi.Role.RADIO_MENU_ITEM
             and n.name == "English" and n.accessible.get_state_set().contains(
                 Atspi.StateType.SHOWING)), None))
        if not english:
            return
        click(english)
        expect(program, "the English names",
               lambda nodes: only(nodes, Atspi.Role.SLIDER, "Wavelength to")
               and text_of(nodes, Atspi.Role.TEXT, "Pulse length") == "1.00 microseconds"
               and only(nodes, Atspi.Role.COMBO_BOX, "Material constant B")
               and description(nodes) ==
               "Input and output binary signal 01010001, fibre 40550.854 km, "
               "pulse length 1.00 microseconds, wavelengths 400 nm to 500 nm")
        nodes = program.nodes()
        czech_left = [n for n in nodes if n.role in NAMED_ROLES and n.name in
                      {name for name, _, _ in CZECH["sliders"]} | {CZECH["glass"][0],
                                                                    CZECH["signal"][0]}]
        if czech_left:
            fail("Czech names left after switching to English: %s" % czech_left)
    finally:
        program.close()


def english_run(scratch):
    program = Program("en", scratch)
    try:
        if program.connect():
            check_start_state(program.nodes(), ENGLISH, "English")
            if focus(program, Atspi.Role.SLIDER, "Number of sinusoids"):
                help_page(program, "English")
    finally:
        program.close()


def main():
    if not shutil.which("xdotool"):
        sys.exit("FAIL: xdotool is missing")
    bus = start_accessibility_bus()
    scratch = tempfile.mkdtemp(prefix="kvl-a11y-")
    try:
        Atspi.init()
        czech_run(os.path.join(scratch, "cs"))
        english_run(os.path.join(scratch, "en"))
    finally:
        bus.terminate()
        try:
            bus.wait(10)
        except subprocess.TimeoutExpired:
            bus.kill()
            bus.wait()
        shutil.rmtree(scratch, ignore_errors=True)
    if failures:
        print("%d failure(s)" % len(failures))
        return 1
    print("the window's names and the drawing's description read right through AT-SPI")
    return 0


if __name__ == "__main__":
    sys.exit(main())
