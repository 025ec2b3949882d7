#!/usr/bin/python3
# The optical link's window as a screen reader sees it, through AT-SPI, on a
# D-Bus session and accessibility bus of its own (the helpers of
# a11y_names.py), driven with real input (xdotool):
#   a11y_link.py PROGRAM X11_WINDOW
# Checks, in Czech and in English (LANGUAGE=en): Ctrl+L in the main window
# opens a frame titled by the window's name; its sliders are named by their
# labels (without the colon) and speak their value as their display shows
# it; the drawing is a chart described in words; a click on the tab of the
# length slider's group shows it, and a click into its trough renews the
# description.
import importlib.util
import os
import sys

if os.environ.get("KVL_A11Y_OWN_BUS") != "1":
    os.environ["KVL_A11Y_OWN_BUS"] = "1"
    os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable] + sys.argv)

_spec = importlib.util.spec_from_file_location(
    "a11y_names", os.path.join(os.path.dirname(os.path.abspath(__file__)), "a11y_names.py"))
names = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(names)

import shutil  # noqa: E402
import subprocess  # noqa: E402
import tempfile  # noqa: E402

from gi.repository import Atspi  # noqa: E402

LANGUAGES = [
    # language, the main window's first slider, the link window's title,
    # sliders of the link window, the length slider's name, the tab of the
    # controls' group it is in
    ("cs", "Počet sinusovek", "Optická trasa",
     ["Bitová rychlost", "Vlnová délka", "Délka vlákna"], "Délka vlákna", "Vlákno"),
    ("en", "Number of sinusoids", "Optical Link",
     ["Bit rate", "Wavelength", "Fibre length"], "Fibre length", "Fibre"),
]


def link_nodes(program, title):
    """Every object of the link window, or None while it is not there."""
    application = program.application
    application.clear_cache()
    for i in range(application.get_child_count()):
        frame = application.get_child_at_index(i)
        if frame.get_role() == Atspi.Role.FRAME and frame.get_name() == title:
            nodes, pending = [], [frame]
            while pending:
                accessible = pending.pop(0)
                nodes.append(names.Node(accessible))
                pending += [accessible.get_child_at_index(j)
                            for j in range(accessible.get_child_count())]
            return nodes
    return None


def chart_description(nodes):
    charts = [n for n in nodes if n.role == Atspi.Role.CHART]
    return charts[0].description if len(charts) == 1 else None


def click_middle(node):
    box = node.accessible.get_extents(Atspi.CoordType.SCREEN)
    names.quiet("xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2))
    names.quiet("xdotool", "click", "1")


def run(language, first_slider, title, sliders, length_name, group_tab, scratch):
    program = names.Program(language, scratch)
    try:
        if not program.connect():
            return
        if not names.focus(program, Atspi.Role.SLIDER, first_slider):
            return
        names.key("ctrl+l")
        nodes = names.wait_for("the link window %r" % title,
                               lambda: (lambda n: n if n and sum(
                                   x.role == Atspi.Role.SLIDER for x in n) >= 9 else None)(
                                   link_nodes(program, title)))
        if not nodes:
            return
        for node in nodes:
            if node.role in names.NAMED_ROLES and not node.name.strip():
                names.fail("%s: a %s of the link window has no name"
                           % (language, Atspi.Role(node.role).value_nick))
        labels = [n.name for n in nodes if n.role == Atspi.Role.LABEL]
        for name in sliders:
            slider = names.only(nodes, Atspi.Role.SLIDER, name)
            if not slider:
                names.fail("%s: no one slider named %r" % (language, name))
            elif not slider.value_text or slider.value_text not in labels:
                names.fail("%s: the slider %r speaks %r, which no display shows"
                           % (language, name, slider.value_text))
        before = chart_description(nodes)
        if not before or "Q" not in before:
            names.fail("%s: the link's drawing is described as %r" % (language, before))
            return
        # The length's group shown: a click on its tab.
        tab = names.only(nodes, Atspi.Role.PAGE_TAB, group_tab)
        if not tab:
            names.fail("%s: no tab %r for the controls' groups" % (language, group_tab))
            return
        click_middle(tab)
        nodes = names.wait_for("the tab %r shown" % group_tab,
                               lambda: (lambda n: n if n and any(
                                   x.role == Atspi.Role.SLIDER and x.name == length_name and
                                   x.accessible.get_state_set().contains(Atspi.StateType.SHOWING)
                                   for x in n) else None)(link_nodes(program, title)))
        if not nodes:
            return
        length = names.only(nodes, Atspi.Role.SLIDER, length_name)
        if not length:
            return
        # A click into the trough, well right of the thumb, moves it.
        box = length.accessible.get_extents(Atspi.CoordType.SCREEN)
        names.quiet("xdotool", "mousemove", str(box.x + box.width * 9 // 10),
                    str(box.y + box.height // 2))
        names.quiet("xdotool", "click", "1")
        if not names.wait_for("a new description after the click",
                              lambda: (lambda d: d and d != before)(
                                  chart_description(link_nodes(program, title) or []))):
            print("  it stayed:", before, flush=True)
    finally:
        program.close()


def main():
    if not shutil.which("xdotool"):
        sys.exit("FAIL: xdotool is missing")
    bus = names.start_accessibility_bus()
    scratch = tempfile.mkdtemp(prefix="kvl-a11y-link-")
    try:
        Atspi.init()
        for language, first, title, sliders, length, tab in LANGUAGES:
            run(language, first, title, sliders, length, tab, os.path.join(scratch, language))
    finally:
        bus.terminate()
        try:
            bus.wait(10)
        except subprocess.TimeoutExpired:
            bus.kill()
            bus.wait()
        shutil.rmtree(scratch, ignore_errors=True)
    if names.failures:
        print("%d failure(s)" % len(names.failures))
        return 1
    print("the link window's names and the drawing's description read right through AT-SPI")
    return 0


if __name__ == "__main__":
    sys.exit(main())
