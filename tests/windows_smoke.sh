#!/usr/bin/env bash
# Smoke test of the Windows program under Wine, on an X display (Xvfb) with no
# window manager, driven as a user would:
#   - the program starts in a fresh Wine prefix and its window appears with
#     its exact title, and no other window opens;
#   - the drawing area shows the two sinusoid traces;
#   - a real mouse click (through the X server) on the radio item
#     "Binární signál" selects it, and the formula picture appears at the
#     drawing area's top-left corner: 153 × 51 pixels on its background of
#     RGB 212, 208, 200 (it comes from the program's resources);
#   - no error box opens;
#   - a close request (WM_DELETE_WINDOW, as the close box sends) ends the
#     program with status 0.
#
# usage: windows_smoke.sh PROGRAM X11_WINDOW
#   PROGRAM: the .exe, or the zip that tools/build-windows.sh writes: then it
#            must hold one folder with the .exe and README.txt, and the .exe
#            is started from there
#   X11_WINDOW: the helper built from tests/tools/x11_window.cpp
# Needs DISPLAY, wine, xdotool, unzip and python3. KVL_TEST_IMAGES=/some/folder
# keeps the last screenshots (PPM) of each stage.
set -u
program=$(realpath "$1")
x11_window=$2
here=$(cd "$(dirname "$0")" && pwd)
title="Projekt KVL - disperze v optickém vlákně"
check=(python3 "$here/tools/screen_check.py")

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
note() { echo "windows smoke: $*"; }

tmp=$(mktemp -d)
pid=
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null
  WINEPREFIX=$tmp/prefix wineserver -k 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

exe=$program
if [[ $program == *.zip ]]; then
  mkdir "$tmp/unzipped"
  unzip -q "$program" -d "$tmp/unzipped" || { echo "FAIL: cannot unzip $program"; exit 1; }
  contents=$(cd "$tmp/unzipped" && find . -mindepth 1 | sort | tr '\n' ' ')
  folder=$(basename "$program" -windows-x86_64.zip)
  expected="./$folder ./$folder/README.txt ./$folder/kvl-disperze.exe "
  [[ $contents == "$expected" ]] || fail "the zip holds: $contents; expected: $expected"
  exe=$tmp/unzipped/$folder/kvl-disperze.exe
  [[ -f $exe ]] || exit 1
fi

export WINEPREFIX=$tmp/prefix WINEARCH=win64 WINEDEBUG=-all
# No offers to download Wine's .NET and HTML engines into the new prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="

grab() {  # grab NAME: a screenshot into $tmp/NAME.ppm, the last one kept if asked for
  "$x11_window" grab "$tmp/$1.ppm" || return 1
  if [[ -n ${KVL_TEST_IMAGES:-} ]]; then
    mkdir -p "$KVL_TEST_IMAGES" && cp "$tmp/$1.ppm" "$KVL_TEST_IMAGES/windows-smoke-$1.ppm"
  fi
}

# Window geometry "x y width height" of the window with the exact title into
# $geometry; status as `screen_check.py windows` (0 alone, 1 none, 2 others too).
find_window() {
  "$x11_window" list > "$tmp/windows.txt" || return 1
  geometry=$("${check[@]}" windows "$tmp/windows.txt" "$title" 2> "$tmp/others.txt")
}

# Waits until the window is there, at most $1 seconds.
wait_window() {
  local deadline=$((SECONDS + $1)) status
  while ((SECONDS < deadline)); do
    find_window
    status=$?
    [[ $status -ne 1 ]] && return $status
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

# Runs COMMAND... until it succeeds, at most SECONDS (the window may take a
# moment to paint what changed): until SECONDS COMMAND...
until_ok() {
  local deadline=$((SECONDS + $1))
  shift
  while ((SECONDS < deadline)); do
    "$@" && return 0
    sleep 0.25
  done
  "$@"
}

# What the screen shows, each after a fresh screenshot.
shows_traces() {
  grab sinusoids &&
    "${check[@]}" traces "$tmp/sinusoids.ppm" "$panel_x" "$panel_y" $((ww - 20)) $((wh * 2 / 5))
}
shows_selected() {  # shows_selected NAME X Y
  grab "$1" && "${check[@]}" selected "$tmp/$1.ppm" "$2" "$3"
}
shows_formula_at_corner() {
  grab binary || return 1
  formula=$("${check[@]}" region "$tmp/binary.ppm" "$wx" "$wy" "$ww" $((wh / 2)) 212 208 200)
  local fx fy fw fh
  read -r fx fy fw fh <<<"$formula"
  # Wine draws the menu bar inside the client window, so the drawing area
  # starts lower by the menu bar's height (about 20 pixels).
  [[ $fx == "$panel_x" && $fw == 153 && $fh == 51 ]] &&
    ((fy >= panel_y && fy <= panel_y + menu_bar_max))
}

note "creating the Wine prefix"
timeout 300 wineboot --init > "$tmp/wineboot.log" 2>&1 || { cat "$tmp/wineboot.log"; fail "wineboot --init failed"; }
timeout 120 wineserver -w

# About one start in fifteen hangs in Wine itself ("no driver could be
# loaded"): one more try then.
window=1
for attempt in 1 2; do
  note "starting the program (attempt $attempt)"
  wine "$exe" > "$tmp/wine.log" 2>&1 &
  pid=$!
  wait_window 60
  window=$?
  [[ $window -ne 1 ]] && break
  cat "$tmp/wine.log"
  kill "$pid" 2>/dev/null
  wineserver -k 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
done

if [[ $window -eq 1 ]]; then
  fail "no window titled \"$title\" appeared"
  "$x11_window" list
  exit 1
fi
[[ $window -eq 2 ]] && fail "other windows are open next to the program's: $(cat "$tmp/others.txt")"
read -r wx wy ww wh <<<"$geometry"
note "window at $wx,$wy, $ww × $wh"

# The drawing area is the client area's top part, 10 pixels in from its
# corner (two borders of 5); the controls lie below it.
panel_x=$((wx + 10)) panel_y=$((wy + 10)) menu_bar_max=40
until_ok 20 shows_traces || fail "the drawing area does not show the sinusoid traces"
formula=$("${check[@]}" region "$tmp/sinusoids.ppm" "$wx" "$wy" "$ww" $((wh / 2)) 212 208 200)
[[ $formula == none ]] || fail "the formula picture shows before \"Binární signál\" is chosen: $formula"

# The radio items: the first row of round buttons in the left half, below
# the drawing area.
mapfile -t circles < <("${check[@]}" radios "$tmp/sinusoids.ppm" "$wx" $((wy + wh * 2 / 5)) $((ww / 2)) $((wh * 3 / 5)))
if [[ ${#circles[@]} -ne 2 ]]; then
  fail "expected the two radio items \"Sinusovky\" and \"Binární signál\", found ${#circles[@]}: ${circles[*]}"
else
  read -r sx sy <<<"${circles[0]}"
  read -r bx by <<<"${circles[1]}"
  shows_selected sinusoids "$sx" "$sy" || fail "\"Sinusovky\" is not selected at the start"
  shows_selected sinusoids "$bx" "$by" && fail "\"Binární signál\" is selected at the start"

  note "clicking \"Binární signál\" at $bx,$by"
  xdotool mousemove --sync "$bx" "$by" click 1
  until_ok 10 shows_selected binary "$bx" "$by" || fail "a click on \"Binární signál\" did not select it"
  shows_selected binary "$sx" "$sy" && fail "\"Sinusovky\" is still selected after the click"
  until_ok 10 shows_formula_at_corner ||
    fail "the formula picture (153 × 51) is not at the drawing area's corner ($panel_x,$panel_y, below a menu bar of at most $menu_bar_max): $formula"
fi

find_window
case $? in
  1) fail "the window is gone" ;;
  2) fail "other windows opened: $(cat "$tmp/others.txt")" ;;
esac

note "asking the window to close"
"$x11_window" close "$title" || fail "could not ask the window to close"
deadline=$((SECONDS + 30))
while ((SECONDS < deadline)) && kill -0 "$pid" 2>/dev/null; do
  sleep 0.2
done
if kill -0 "$pid" 2>/dev/null; then
  fail "the program still runs 30 s after its window was asked to close"
  kill "$pid"
fi
wait "$pid"
status=$?
pid=
[[ $status -eq 0 ]] || fail "closing the window ended the program with status $status"

if [[ $failures -eq 0 ]]; then echo "windows smoke test passed"; fi
exit $((failures > 0))
