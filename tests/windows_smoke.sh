#!/usr/bin/env bash
# Test of the Windows program under Wine, on an X display (Xvfb) with no
# window manager, driven as a user would (real clicks and keys through the X
# server), in one fresh Wine prefix:
#   - the .exe carries the program's icon first (all sizes from 16 to 256
#     pixels) and its version information (read with icoutils' wrestool);
#   - at 96 DPI, in Czech: the window appears with its exact title and no
#     other window; the drawing area shows the two sinusoid traces; a click on
#     "Binární signál" selects it and the formula picture appears at the
#     drawing area's corner, 153 × 51 pixels on RGB 212, 208, 200 (from the
#     program's resources); every text of the window is whole; screen readers
#     see every slider, display, the glass choice and the signal field named
#     by its label and the drawing as a chart described in words (MSAA, read
#     from another process by win_probe.exe); with "Zablokovat rozdíl"
#     ticked, a click in the lower wavelength slider's groove and End move
#     both sliders by the whole jump; Ctrl+M shows and hides the measurements
#     row, and the moved controls are painted whole; the save dialog offers
#     the name without an extension, and "obr2.svg" typed with the PNG type
#     saves an SVG of that name; saving over it asks in a box centred over
#     the window; the save dialog, the question, the about box and the help
#     window carry the program's icon; Ctrl+E with the name "data" writes
#     data.xlsx, a workbook with numbers, Czech texts and a chart; the help
#     page is a rich edit control named "O modelu" holding the page's text,
#     a table's row with its cells named by their columns; the window has
#     its icon from the moment it maps; the value displays' text stands out
#     4.5 : 1 or more, Tab passes them by and a click on one leaves the focus
#     where it was; saving again to a name of the type picked asks in the
#     program's own box, as for any other name; after a resize, after F11
#     and back (to the size the window had) and after a resize below the
#     least size (set back to it, every control shown) the screen shows the
#     same as after a forced full repaint, and the question before replacing
#     a file opens centred over the resized window; the about box speaks
#     Czech and names the program as the title does; "Jazyk" → "English"
#     turns the window English at once and
#     at the next start; a close request ends the program with status 0;
#   - with no language picked, the desktop's decides at the first start:
#     English at 120 DPI (Wine's English), Czech at 144 DPI (with the
#     cs_CZ.UTF-8 locale where it is installed); at 120 and 144 DPI every
#     text is whole and the formula picture is drawn larger by the DPI's
#     factor, as the text is; the window has its icon from the moment it
#     maps, and at 144 DPI so has the help window; the value displays' text
#     stands out 4.5 : 1 or more; at 120 DPI the measurements row, remembered,
#     shows at the start with every control whole; at 144 DPI the row and
#     the save dialog are checked as at 96 DPI;
#   - under openbox (where installed), the frame's corner dragged with the
#     mouse smaller than the layout leaves every control inside the window,
#     dragged larger the window shows what a forced full repaint shows, and
#     F11 and back gives back the size it was dragged to;
#   - the MSI installs silently (msiexec /qn) into Program Files with a
#     Start-menu entry, the program starts from there, and it is removed
#     silently again.
#
# usage: windows_smoke.sh ZIP X11_WINDOW WIN_PROBE [MSI]
#   ZIP: the zip that tools/build-windows.sh writes: one folder with the .exe
#        and README.txt (a bare .exe is taken too)
#   X11_WINDOW: the helper built from tests/tools/x11_window.cpp
#   WIN_PROBE: win_probe.exe, built by tools/build-windows.sh
#   MSI: the installer; without it that part is left out
# Needs DISPLAY (a screen of at least 1600 × 1100 for 144 DPI), wine,
# xdotool, unzip, python3 and icoutils; openbox and xwininfo for the part
# under a window manager. KVL_TEST_IMAGES=/some/folder keeps
# the last screenshots (PPM) of each stage.
set -u
program=$(realpath "$1")
x11_window=$2
win_probe=$(realpath "$3")
msi=${4:+$(realpath "$4")}
here=$(cd "$(dirname "$0")" && pwd)
title_cs="Projekt KVL - disperze v optickém vlákně"
title_en="KVL Project - dispersion in an optical fibre"
title=$title_cs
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

# --- the icon and the version information in the .exe ------------------------
note "reading the .exe's resources"
# The first icon group (the one Explorer shows) is the program's, in every size.
first_icon=$(wrestool -l --type=14 "$exe" 2>/dev/null | head -n 1)
if [[ $first_icon != *"--name='KVL_ICON'"* ]]; then
  fail "the first icon of the .exe is not the program's: $first_icon"
else
  wrestool -x --type=14 --name=KVL_ICON "$exe" > "$tmp/icon.ico" 2>/dev/null
  sizes=$(icotool -l "$tmp/icon.ico" 2>/dev/null | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\).*/\1x\2/p' |
    sort -n | uniq | tr '\n' ' ')
  [[ $sizes == "16x16 24x24 32x32 48x48 64x64 128x128 256x256 " ]] ||
    fail "the program's icon comes in the sizes $sizes"
fi
wrestool -x --raw --type=16 "$exe" > "$tmp/version.bin" 2>/dev/null
version_texts=$(python3 - "$tmp/version.bin" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
# Each String of the StringFileInfo: wLength, wValueLength, wType, the key
# (UTF-16, NUL-ended), padding to 32 bits, the value (UTF-16, NUL-ended).
for key in ["ProductName", "FileDescription", "FileVersion", "ProductVersion", "LegalCopyright"]:
    k = key.encode("utf-16-le") + b"\0\0"
    at = data.find(k)
    value = ""
    if at >= 6:
        end = at + len(k)
        end += (-end) % 4
        length = int.from_bytes(data[at - 6:at - 4], "little")
        value = data[end:at - 6 + length].decode("utf-16-le", "replace").split("\0")[0]
    print(f"{key}={value}")
EOF
)
for key in ProductName FileDescription FileVersion ProductVersion LegalCopyright; do
  line=$(grep "^$key=" <<<"$version_texts")
  [[ -n ${line#*=} ]] || fail "the version information has no $key"
done
grep -q '^FileVersion=[0-9]\+\.[0-9]\+\.[0-9]\+$' <<<"$version_texts" ||
  fail "the version information's FileVersion is not a version: $(grep FileVersion <<<"$version_texts")"
grep -q '^LegalCopyright=.*MIT' <<<"$version_texts" || fail "the version information names no licence"

export WINEPREFIX=$tmp/prefix WINEARCH=win64 WINEDEBUG=-all
# No offers to download Wine's .NET and HTML engines into the new prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="

grab() {  # grab NAME: a screenshot into $tmp/NAME.ppm, the last one kept if asked for
  "$x11_window" grab "$tmp/$1.ppm" || return 1
  if [[ -n ${KVL_TEST_IMAGES:-} ]]; then
    mkdir -p "$KVL_TEST_IMAGES" && cp "$tmp/$1.ppm" "$KVL_TEST_IMAGES/windows-smoke-$1.ppm"
  fi
}

# The program's controls as win_probe prints them, into $tmp/controls.txt.
probe() { wine "$win_probe" "$@" 2>/dev/null | tr -d '\r'; }
controls() { probe controls "$title" > "$tmp/controls.txt"; }
# A field of the control (by win_probe's columns) whose column COLUMN is VALUE.
control_field() {  # control_field COLUMN VALUE FIELD
  awk -F'\t' -v c="$1" -v v="$2" -v f="$3" '$c == v { print $f; exit }' "$tmp/controls.txt"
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

set_dpi() {  # the screen's DPI for the programs started from now on
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f > /dev/null 2>&1
}
set_language() {  # cs, en or none: the language picked in the program before
  if [[ $1 == none ]]; then
    wine reg delete 'HKCU\Software\kvl-disperze' /f > /dev/null 2>&1
  else
    wine reg add 'HKCU\Software\kvl-disperze' /v Language /t REG_SZ /d "$1" /f > /dev/null 2>&1
  fi
}

# start EXE [VAR=value...]: starts the program (in the environment given) and
# waits for its window titled $title; sets wx wy ww wh.
start() {
  local exe=$1 window=1 attempt
  shift
  # About one start in fifteen hangs in Wine itself ("no driver could be
  # loaded"): one more try then.
  for attempt in 1 2; do
    note "starting $(basename "$exe") (attempt $attempt) $*"
    # The icons the window has the moment it maps, as a window manager
    # takes them for its title bar (some keep them).
    "$x11_window" mapicon "$title" 70 > "$tmp/mapicon.txt" 2>/dev/null &
    mapicon_pid=$!
    env "$@" wine "$exe" > "$tmp/wine.log" 2>&1 &
    pid=$!
    wait_window 60
    window=$?
    wait "$mapicon_pid"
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
    return 1
  fi
  [[ $window -eq 2 ]] && fail "other windows are open next to the program's: $(cat "$tmp/others.txt")"
  read -r wx wy ww wh <<<"$geometry"
  note "window at $wx,$wy, $ww × $wh"
  # The drawing area is the client area's top part, 10 pixels in from its
  # corner (two borders of 5), the controls below it.
  panel_x=$((wx + 10)) panel_y=$((wy + 10))
  return 0
}

# Asks the window to close, as the close box does, and expects status 0.
stop() {
  "$x11_window" close "$title" || fail "could not ask the window to close"
  local deadline=$((SECONDS + 30)) status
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
  wineserver -w
}

# What the screen shows, each after a fresh screenshot.
shows_traces() {
  grab sinusoids &&
    "${check[@]}" traces "$tmp/sinusoids.ppm" "$panel_x" "$panel_y" $((ww - 20)) $((wh * 2 / 5))
}
shows_selected() {  # shows_selected NAME X Y
  grab "$1" && "${check[@]}" selected "$tmp/$1.ppm" "$2" "$3"
}
# The formula picture at the drawing area's corner, SCALE percent of its
# 153 × 51 pixels (within a pixel).
shows_formula_at_corner() {  # shows_formula_at_corner SCALE
  grab "binary-$1" || return 1
  formula=$("${check[@]}" region "$tmp/binary-$1.ppm" "$wx" "$wy" "$ww" $((wh / 2)) 212 208 200)
  local fx fy fw fh w=$((153 * $1 / 100)) h=$((51 * $1 / 100))
  read -r fx fy fw fh <<<"$formula"
  # Wine draws the menu bar inside the client window, so the drawing area
  # starts lower by the menu bar's height (about 20 pixels at 96 DPI).
  [[ $fx == "$panel_x" ]] && ((fw >= w - 1 && fw <= w + 1 && fh >= h - 1 && fh <= h + 1)) &&
    ((fy >= panel_y && fy <= panel_y + 40 * $1 / 100))
}

# "Binární signál" selected, wherever the round items are now: with the
# measurements row shown, the binary signal's readouts take more lines and
# the controls below move down.
# Leaves the items' places in sx, sy (the first) and bx, by (the second).
shows_binary_selected() {
  grab binary || return 1
  local found
  mapfile -t found < <("${check[@]}" radios "$tmp/binary.ppm" "$wx" $((wy + wh / 4)) $((ww / 2)) $((wh * 3 / 4)))
  [[ ${#found[@]} -eq 2 ]] || return 1
  read -r sx sy <<<"${found[0]}"
  read -r bx by <<<"${found[1]}"
  "${check[@]}" selected "$tmp/binary.ppm" "$bx" "$by"
}

# Clicks "Binární signál" (the second radio item) and expects the formula
# picture at SCALE percent.
choose_binary() {  # choose_binary SCALE
  grab sinusoids
  mapfile -t circles < <("${check[@]}" radios "$tmp/sinusoids.ppm" "$wx" $((wy + wh / 4)) $((ww / 2)) $((wh * 3 / 4)))
  if [[ ${#circles[@]} -ne 2 ]]; then
    # Wine draws the round buttons differently at higher DPI: then the
    # second item's place comes from the window's controls.
    controls
    local box x y w h
    box=$(awk -F'\t' '$2 == "Button" && ($9 == "Binární signál" || $9 == "Binary signal") { print $3, $4, $5, $6 }' \
      "$tmp/controls.txt")
    [[ -n $box ]] || { fail "no radio item \"Binární signál\" on the screen or among the controls"; return 1; }
    read -r x y w h <<<"$box"
    note "clicking \"Binární signál\" at $((x + h / 2)),$((y + h / 2)) (from the controls)"
    xdotool mousemove --sync $((x + h / 2)) $((y + h / 2)) click 1
    until_ok 10 shows_formula_at_corner "$1" ||
      fail "the formula picture ($1 % of 153 × 51) is not at the drawing area's corner ($panel_x,$panel_y): $formula"
    return
  fi
  read -r sx sy <<<"${circles[0]}"
  read -r bx by <<<"${circles[1]}"
  shows_selected sinusoids "$sx" "$sy" || fail "\"Sinusovky\" is not selected at the start"
  shows_selected sinusoids "$bx" "$by" && fail "\"Binární signál\" is selected at the start"
  note "clicking \"Binární signál\" at $bx,$by"
  xdotool mousemove --sync "$bx" "$by" click 1
  until_ok 10 shows_binary_selected || fail "a click on \"Binární signál\" did not select it"
  shows_selected binary "$sx" "$sy" && fail "\"Sinusovky\" is still selected after the click"
  until_ok 10 shows_formula_at_corner "$1" ||
    fail "the formula picture ($1 % of 153 × 51) is not at the drawing area's corner ($panel_x,$panel_y): $formula"
}

# Every control's text is whole and every control inside the window.
expect_whole_texts() {  # expect_whole_texts WHEN
  controls
  local cut
  cut=$(awk -F'\t' '$7 == "cut" { printf "%s \"%s\" (%s × %s); ", $2, $9, $5, $6 }' "$tmp/controls.txt")
  [[ -z $cut ]] || fail "$1: cut off: $cut"
  [[ -s $tmp/controls.txt ]] || fail "$1: win_probe found no controls"
}

# Every control lies wholly inside the window on the screen (the X11
# window, which a window manager may make smaller than the system's idea of
# the window).
expect_controls_shown() {  # expect_controls_shown WHEN
  controls
  local outside
  outside=$(awk -F'\t' -v x="$wx" -v y="$wy" -v w="$ww" -v h="$wh" \
    '$3 < x || $4 < y || $3 + $5 > x + w || $4 + $6 > y + h { printf "%s \"%s\"; ", $2, $9 }' \
    "$tmp/controls.txt")
  [[ -z $outside ]] || fail "$1: the window ($ww × $wh) cuts off: $outside"
}

# After a size change, the screen shows what a forced full repaint of the
# whole window shows: the picture and the controls are whole at once.
expect_whole_repaint() {  # expect_whole_repaint WHAT
  sleep 1.5
  find_window
  read -r wx wy ww wh <<<"$geometry"
  grab "$1-before"
  probe repaint "$title"
  sleep 0.5
  grab "$1-after"
  local result
  result=$("${check[@]}" same "$tmp/$1-before.ppm" "$tmp/$1-after.ppm" "$wx" "$wy" "$ww" "$wh") ||
    fail "$1: the window ($ww × $wh) showed other pixels than after a full repaint: $result"
}

slider_position() { control_field 1 "$1" 8; }  # by the slider's id

# The lock: both wavelength sliders follow a groove click and End at once.
check_lock() {
  controls
  local box x y w h
  box=$(awk -F'\t' '$9 == "Zablokovat rozdíl" { print $3, $4, $5, $6 }' "$tmp/controls.txt")
  [[ -n $box ]] || { fail "no \"Zablokovat rozdíl\" check box"; return; }
  read -r x y w h <<<"$box"
  note "ticking \"Zablokovat rozdíl\""
  xdotool mousemove --sync $((x + h / 2)) $((y + h / 2)) click 1
  sleep 0.5
  # The lower wavelength slider (id 1002): a click in its groove far right of
  # the thumb (at 400 of 1 to 2000) moves it a page (200) to the right.
  read -r x y w h <<<"$(awk -F'\t' '$1 == 1002 { print $3, $4, $5, $6 }' "$tmp/controls.txt")"
  note "clicking the lower wavelength slider's groove at $((x + w * 9 / 10)),$((y + h / 2))"
  xdotool mousemove --sync $((x + w * 9 / 10)) $((y + h / 2)) click 1
  sleep 0.5
  controls
  local from to
  from=$(slider_position 1002) to=$(slider_position 1003)
  [[ $from == 600 && $to == 700 ]] ||
    fail "locked, a groove click right of the lower slider's thumb at 400/500 gave $from/$to, not 600/700"
  note "pressing End"
  xdotool key End
  sleep 0.5
  controls
  from=$(slider_position 1002) to=$(slider_position 1003)
  [[ $from == 1900 && $to == 2000 ]] || fail "locked, End gave $from/$to, not 1900/2000"
  grep -q $'\t1900 nm$' "$tmp/controls.txt" && grep -q $'\t2000 nm$' "$tmp/controls.txt" ||
    fail "locked, after End the displays do not show 1900 nm and 2000 nm"
}

# What a screen reader hears for each control (win_probe names).
check_names() {
  probe names "$title" > "$tmp/names.txt"
  local named expected
  # Class and name of every slider, display, the glass choice and the signal
  # field, sorted.
  named=$(awk -F'\t' '$2 == "msctls_trackbar32" || $2 == "Edit" || $2 == "ComboBox" { print $2 ": " $4 }' \
    "$tmp/names.txt" | sort)
  expected=$(sort <<'EOF'
msctls_trackbar32: Počet sinusovek
msctls_trackbar32: Délka optického vlákna
msctls_trackbar32: Vlnová délka od
msctls_trackbar32: Vlnová délka do
msctls_trackbar32: Délka pulzu
msctls_trackbar32: Měřítko grafu (osa x)
Edit: Počet sinusovek
Edit: Binární signál (8 bitů)
Edit: Délka optického vlákna
Edit: Vlnová délka od
Edit: Vlnová délka do
Edit: Materiálová konstanta B
Edit: Délka pulzu
Edit: Měřítko grafu (osa x)
ComboBox: Materiálová konstanta B
EOF
)
  [[ $named == "$expected" ]] ||
    fail "screen-reader names: $(diff <(echo "$expected") <(echo "$named") | grep '^[<>]' | tr '\n' ';')"
  # The drawing: a chart (role 17) named and described by what it shows.
  awk -F'\t' '$3 == 17 && $4 ~ /^Vstupní a výstupní .*signál/ && $5 == $4 { found = 1 } END { exit !found }' \
    "$tmp/names.txt" || fail "no chart described as \"Vstupní a výstupní signál, …\": $(cat "$tmp/names.txt")"
}

# The icons the X server has for a window (Wine's _NET_WM_ICON).
icon_of() { "$x11_window" icon "$1" 2>/dev/null; }

# The window had the program's icon from the moment it mapped (as the .exe's
# icon group has it; the same later): a window manager that reads the icon
# only then shows no other in the title bar.
expect_icon_from_start() {  # expect_icon_from_start WHEN
  local now at_map
  now=$(icon_of "$title") at_map=$(cat "$tmp/mapicon.txt")
  [[ -n $now && $now != none && $at_map == "$now" ]] ||
    fail "$1: the window mapped with the icons \"$at_map\", not its own \"$now\""
}

# The value displays: their text stands out from their field at least 4.5 : 1
# (WCAG), Tab never stops in one, and a click on one leaves the focus where it
# was. The signal field (8 bits) is the one Edit that takes input.
check_displays() {  # check_displays WHEN NAME
  controls
  grab "displays-$2"
  local id kind x y w h text ratio low="" count=0
  while IFS=$'\t' read -r id kind x y w h _ _ text; do
    [[ $kind == Edit && ! $text =~ ^[01]{8}$ ]] || continue
    count=$((count + 1))
    # The field inside its border.
    ratio=$("${check[@]}" contrast "$tmp/displays-$2.ppm" $((x + 3)) $((y + 3)) $((w - 6)) $((h - 6)))
    awk -v r="$ratio" 'BEGIN { exit !(r >= 4.5) }' || low+="\"$text\" $ratio : 1; "
  done < "$tmp/controls.txt"
  ((count == 7)) || fail "$1: $count value displays found, not 7"
  [[ -z $low ]] || fail "$1: value displays' text below 4.5 : 1: $low"
  note "$1: value displays' contrast checked ($count)"
  [[ $2 == 96 ]] || return
  local signal box focus
  signal=$(awk -F'\t' '$2 == "Edit" && $9 ~ /^[01][01][01][01][01][01][01][01]$/ { print $3 + 5, $4 + $6 / 2 }' \
    "$tmp/controls.txt")
  xdotool mousemove --sync ${signal% *} ${signal#* } click 1
  sleep 0.3
  for _ in $(seq 14); do
    xdotool key Tab
    sleep 0.15
    focus=$(probe focus "$title")
    [[ $focus == *$'\t'Edit$'\t'* && ! $focus =~ $'\t'[01]{8}$ ]] &&
      { fail "$1: Tab stopped in the value display \"${focus##*$'\t'}\""; break; }
  done
  # A click on the fibre length's display, then typing.
  xdotool mousemove --sync ${signal% *} ${signal#* } click 1
  sleep 0.3
  box=$(awk -F'\t' '$2 == "Edit" && $9 ~ / (mm|km)$/ { print $3 + $5 / 2, $4 + $6 / 2, $9; exit }' "$tmp/controls.txt")
  read -r x y text <<<"$box"
  xdotool mousemove --sync "$x" "$y" click 1
  sleep 0.3
  focus=$(probe focus "$title")
  [[ $focus =~ $'\t'[01]{8}$ ]] || fail "$1: a click on the display \"$text\" moved the focus to: $focus"
  xdotool mousemove --sync $((wx + ww / 2)) $((wy + 60))
}

# A dialog over the window carries the program's icon, as the window does.
expect_program_icon() {  # expect_program_icon TITLE WHAT
  local mine theirs
  mine=$(icon_of "$title") theirs=$(icon_of "$1")
  [[ -n $mine && $mine != none && $theirs == "$mine" ]] ||
    fail "$2 (\"$1\") has the icons \"$theirs\", not the program's \"$mine\""
}

# The help window (F1) has the program's icon from the moment it maps.
check_help_icon() {  # check_help_icon WHEN
  "$x11_window" mapicon "O modelu" 15 > "$tmp/help-mapicon.txt" 2>/dev/null &
  local watcher=$!
  sleep 0.3
  xdotool key F1
  wait "$watcher"
  if until_ok 10 "$x11_window" wait "O modelu" 0.1; then
    sleep 0.5
    local mine
    mine=$(icon_of "$title")
    [[ $(cat "$tmp/help-mapicon.txt") == "$mine" ]] ||
      fail "$1: the help window mapped with the icons \"$(cat "$tmp/help-mapicon.txt")\", not the program's \"$mine\""
    "$x11_window" close "O modelu"
    sleep 0.5
  else
    fail "$1: F1 opened no help window \"O modelu\""
  fi
}

# Ctrl+L opens the optical link's window; the program lives on with it
# open and after it is closed, its main window still there.
check_link_view() {  # check_link_view WHEN
  local link="Optická trasa"
  find_window
  read -r wx wy ww wh <<<"$geometry"
  xdotool mousemove --sync $((wx + ww / 2)) $((wy + 60))
  note "$1: Ctrl+L (the optical link)"
  xdotool key ctrl+l
  if until_ok 20 "$x11_window" wait "$link" 0.1; then
    # A few moments of its computing and painting.
    sleep 2
    kill -0 "$pid" 2>/dev/null || { fail "$1: the program ended with the link's window open"; return; }
    "$x11_window" list | grep -qF " $link" || fail "$1: the link's window went away by itself"
    "$x11_window" close "$link"
    sleep 1
    kill -0 "$pid" 2>/dev/null || { fail "$1: the program ended as the link's window closed"; return; }
    # The main window again alone on the screen.
    until_ok 10 find_window ||
      fail "$1: not the main window alone after the link's window closed: $("$x11_window" list | cut -d' ' -f6- | tr '\n' ';')"
  else
    fail "$1: Ctrl+L opened no window \"$link\": $("$x11_window" list | cut -d' ' -f6- | tr '\n' ';')"
  fi
}

# A box opens centred over the window (within 3 pixels).
expect_centred_over_window() {  # expect_centred_over_window TITLE WHAT
  "$x11_window" list > "$tmp/windows.txt"
  local box bx by bw bh
  box=$("${check[@]}" windows "$tmp/windows.txt" "$1" 2>/dev/null)
  [[ -n $box ]] || { fail "$2: no window titled \"$1\""; return; }
  read -r bx by bw bh <<<"$box"
  local dx=$((bx + bw / 2 - wx - ww / 2)) dy=$((by + bh / 2 - wy - wh / 2))
  ((dx >= -3 && dx <= 3 && dy >= -3 && dy <= 3)) ||
    fail "$2 opened at $bx,$by ($bw × $bh), not centred over the window at $wx,$wy ($ww × $wh)"
}

# Ctrl+M shows the measurements row: the window grows, the controls below
# the drawing move down and each is painted whole, borders included, as a
# forced full repaint paints it; Ctrl+M hides the row again.
check_measurements_row() {  # check_measurements_row WHEN NAME
  find_window
  read -r wx wy ww wh <<<"$geometry"
  local before=$wh
  xdotool mousemove --sync $((wx + ww / 2)) $((wy + 60))
  note "$1: Ctrl+M (the measurements row)"
  xdotool key ctrl+m
  expect_whole_repaint "measurements-$2"
  ((wh > before)) || fail "$1: Ctrl+M did not make the window taller ($before → $wh)"
  expect_whole_texts "$1, with the measurements row"
  xdotool key ctrl+m
  expect_whole_repaint "measurements-off-$2"
}

# "Uložit obrázek…" (Ctrl+S): the dialog offers the name without an
# extension (Windows shows the type beside it); "obr2.svg" typed with the
# PNG type picked saves an SVG of that very name; saving to it again asks
# first, in a box centred over the window with the program's icon, in the
# program's words; and so does saving again to "obr4.png", a name of the
# type picked, which the system's dialog would otherwise ask about itself.
check_save() {  # check_save WHEN NAME
  local folder=$tmp/pictures-$2 dialog="Uložit obrázek" typed offered file
  mkdir -p "$folder"
  for file in obr2.svg obr4.png; do
    typed="$(winepath -w "$folder" 2>/dev/null | tr -d '\r')\\$file"
    for attempt in first second; do
      note "$1: Ctrl+S, typing $typed with the PNG type ($attempt time)"
      xdotool key ctrl+s
      until_ok 10 "$x11_window" wait "$dialog" 0.1 || { fail "$1: Ctrl+S opened no \"$dialog\" dialog"; return; }
      sleep 1
      if [[ $attempt == first && $file == obr2.svg ]]; then
        expect_program_icon "$dialog" "$1: the save dialog"
        probe controls "$dialog" > "$tmp/save.txt"
        offered=$(awk -F'\t' '$9 ~ /^disperze-/ { print $9; exit }' "$tmp/save.txt")
        [[ -n $offered && $offered != *.* ]] ||
          fail "$1: the save dialog offers the name \"$offered\", not one without an extension"
      fi
      xdotool key ctrl+a
      xdotool type --delay 20 "$typed"
      xdotool key Return
      if [[ $attempt == first ]]; then
        until_ok 10 test -s "$folder/$file" || { fail "$1: \"$file\" typed with the PNG type saved $(ls "$folder")"; return; }
        sleep 0.5
        if [[ $file == *.svg ]]; then
          head -c 300 "$folder/$file" | grep -q '<svg' || fail "$1: $file is no SVG picture"
        fi
      else
        # The dialog closes; the box that asks has the same title, and buttons
        # but no name field.
        is_question() {
          probe controls "$dialog" > "$tmp/question.txt" &&
            grep -q $'\tButton\t' "$tmp/question.txt" && ! grep -q $'\tComboBox' "$tmp/question.txt"
        }
        until_ok 10 is_question || fail "$1: no question of the program's before replacing $file: $(cut -f2,9 "$tmp/question.txt" | tr '\n' ';')"
        grep -q "$file již existuje" "$tmp/question.txt" ||
          fail "$1: the question before replacing $file is not the program's: $(cut -f2,9 "$tmp/question.txt" | tr '\n' ';')"
        sleep 0.5
        grab "question-$2"
        expect_centred_over_window "$dialog" "$1: the question before replacing $file"
        expect_program_icon "$dialog" "$1: the question before replacing $file"
        note "$1: answering Yes"
        xdotool key Return
        sleep 1
      fi
    done
  done
  [[ $(ls "$folder" | tr '\n' ' ') == "obr2.svg obr4.png " ]] || fail "$1: the folder holds $(ls "$folder" | tr '\n' ' ')"
}

# "Exportovat data…" (Ctrl+E) with the workbook type the dialog offers first:
# "data" typed gets the type's extension, and data.xlsx is a workbook with
# the numbers as numbers, its Czech texts intact and a chart (libxlsxwriter
# cross-built for Windows).
check_export() {  # check_export WHEN NAME
  local folder=$tmp/export-$2 dialog="Exportovat data" typed
  mkdir -p "$folder"
  typed="$(winepath -w "$folder" 2>/dev/null | tr -d '\r')\\data"
  note "$1: Ctrl+E, typing $typed with the workbook type"
  xdotool key ctrl+e
  until_ok 10 "$x11_window" wait "$dialog" 0.1 || { fail "$1: Ctrl+E opened no \"$dialog\" dialog"; return; }
  sleep 1
  xdotool key ctrl+a
  xdotool type --delay 20 "$typed"
  xdotool key Return
  until_ok 10 test -s "$folder/data.xlsx" || { fail "$1: Ctrl+E with \"data\" wrote $(ls "$folder")"; return; }
  sleep 0.5
  python3 - "$folder/data.xlsx" <<'PYTHON' || fail "$1: data.xlsx is not the workbook expected"
import re, sys, zipfile
book = zipfile.ZipFile(sys.argv[1])
names = book.namelist()
# The numbers on the second sheet; the first holds the texts and the chart.
sheet = book.read("xl/worksheets/sheet2.xml").decode("utf-8")
strings = book.read("xl/sharedStrings.xml").decode("utf-8")
numbers = len(re.findall(r'<c r="[A-Z]+[0-9]+"(?: s="[0-9]+")?><v>', sheet))
problems = []
if not any(name.startswith("xl/charts/chart") for name in names):
    problems.append("no chart")
if numbers < 100:
    problems.append(f"only {numbers} number cells")
for text in ("Binární signál", "Měření"):
    if text not in strings:
        problems.append(f"no Czech text \"{text}\"")
for problem in problems:
    print("data.xlsx:", problem)
sys.exit(1 if problems else 0)
PYTHON
}

note "creating the Wine prefix"
timeout 300 wineboot --init > "$tmp/wineboot.log" 2>&1 || { cat "$tmp/wineboot.log"; fail "wineboot --init failed"; }
timeout 120 wineserver -w

# --- 96 DPI, Czech ---------------------------------------------------------
set_dpi 96
set_language cs
if start "$exe"; then
  until_ok 20 shows_traces || fail "the drawing area does not show the sinusoid traces"
  formula=$("${check[@]}" region "$tmp/sinusoids.ppm" "$wx" "$wy" "$ww" $((wh / 2)) 212 208 200)
  [[ $formula == none ]] || fail "the formula picture shows before \"Binární signál\" is chosen: $formula"
  expect_icon_from_start "96 DPI"
  choose_binary 100
  expect_whole_texts "96 DPI"
  check_displays "96 DPI" 96
  check_names
  check_lock
  check_measurements_row "96 DPI" 96
  check_link_view "96 DPI"
  check_save "96 DPI" 96
  check_export "96 DPI" 96

  # The pointer rests on the drawing, where nothing lights up under it.
  xdotool mousemove --sync $((wx + ww / 2)) $((wy + 60))
  note "resizing the window"
  xid=$(awk -v t="$title" '{ id = $1; $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); if ($0 == t) print id }' "$tmp/windows.txt")
  # As a window manager resizes the frame (Wine tells it no least size).
  xdotool windowsize "$xid" 1300 950
  expect_whole_repaint resized
  [[ $ww -ge 1250 ]] || fail "the window did not grow: $ww × $wh"
  note "full screen (F11) and back"
  xdotool key F11
  expect_whole_repaint full-screen
  [[ $ww -ge 1400 ]] || fail "F11 left the window at $ww × $wh"
  xdotool key F11
  expect_whole_repaint after-full-screen
  [[ "$ww $wh" == "1300 950" ]] || fail "after F11 and back the window is $ww × $wh, not the 1300 × 950 it had"
  note "resizing the window smaller than its layout"
  xdotool windowsize "$xid" 700 450
  expect_whole_repaint resized-smaller
  expect_controls_shown "the window shrunk to 700 × 450"
  least_size="$ww $wh"
  xdotool key F11
  sleep 1
  xdotool key F11
  expect_whole_repaint after-full-screen-small
  [[ "$ww $wh" == "$least_size" ]] || fail "after F11 and back the window is $ww × $wh, not ${least_size/ / × }"
  xdotool windowsize "$xid" 1250 900
  expect_whole_repaint resized-again
  check_save "96 DPI, resized" 96-resized

  note "the about box (Nápověda → O programu…)"
  xdotool key alt+n p
  # Named as the window's title names it.
  about_title="O aplikaci $title_cs"
  if until_ok 10 "$x11_window" wait "$about_title" 0.1; then
    probe controls "$about_title" > "$tmp/about.txt"
    grep -q $'\tLicence$' "$tmp/about.txt" || fail "the about box has no Czech \"Licence\": $(cut -f2,9 "$tmp/about.txt" | tr '\n' ';')"
    expect_program_icon "$about_title" "the about box"
    "$x11_window" close "$about_title"
  else
    fail "no about box titled \"$about_title\": $("$x11_window" list | cut -d' ' -f6- | tr '\n' ';')"
  fi
  sleep 0.5

  note "the help (F1)"
  xdotool key F1
  if until_ok 10 "$x11_window" wait "O modelu" 0.1; then
    sleep 0.5
    expect_program_icon "O modelu" "the help window"
    # The page is a rich edit control, whose text screen readers read line
    # by line, named by the window's title; a table's row with its cells
    # named by their columns (within the first 4096 characters, which
    # win_probe reads).
    probe controls "O modelu" > "$tmp/help.txt"
    probe names "O modelu" > "$tmp/help-names.txt"
    awk -F'\t' 'tolower($2) ~ /^richedit/ && index($9, "Co program ukazuje") == 1 &&
                 index($9, "Index lomu; Zjednodušený model (Cauchy): n(λ) = A + B/λ²; Realistický model (Sellmeier): ") { found = 1 }
                 END { exit !found }' "$tmp/help.txt" ||
      fail "the help page is no rich edit control with its text: $(cut -f2,9 "$tmp/help.txt" | cut -c1-200 | tr '\n' ';')"
    awk -F'\t' 'tolower($2) ~ /^richedit/ && $4 == "O modelu" { found = 1 } END { exit !found }' \
      "$tmp/help-names.txt" || fail "the help page is not named \"O modelu\": $(tr '\n' ';' < "$tmp/help-names.txt")"
    "$x11_window" close "O modelu"
  else
    fail "F1 opened no help window \"O modelu\""
  fi
  sleep 0.5

  note "Jazyk → English"
  # The menu opens with its first item, "Čeština", highlighted.
  xdotool key alt+j Down Return
  title=$title_en
  until_ok 10 "$x11_window" wait "$title" 0.1 || fail "the title did not turn English after Jazyk → English"
  controls
  grep -q $'\tLock difference$' "$tmp/controls.txt" || fail "the lock box is not English after Jazyk → English"
  stop
fi

note "the next start keeps English"
if start "$exe"; then
  stop
fi

# --- 120 DPI, English at the first start -------------------------------------
set_dpi 120
set_language none
# The measurements row remembered from the last time: shown at the start.
wine reg add 'HKCU\Software\kvl-disperze' /v Measurements /t REG_SZ /d 1 /f > /dev/null 2>&1
title=$title_en
if start "$exe" LANG=C.UTF-8 LC_ALL=C.UTF-8; then
  until_ok 20 shows_traces || fail "120 DPI: the drawing area does not show the sinusoid traces"
  expect_whole_repaint measurements-at-start-120
  expect_icon_from_start "120 DPI"
  choose_binary 125
  expect_whole_texts "120 DPI"
  check_displays "120 DPI" 120
  stop
fi
wine reg delete 'HKCU\Software\kvl-disperze' /v Measurements /f > /dev/null 2>&1

# --- 144 DPI, Czech at the first start ---------------------------------------
set_dpi 144
title=$title_cs
if locale -a 2>/dev/null | grep -qix 'cs_CZ.utf-\?8'; then
  set_language none
  czech=(LANG=cs_CZ.UTF-8 LC_ALL=cs_CZ.UTF-8)
else
  note "no cs_CZ.UTF-8 locale: Czech picked in the program instead of by the desktop"
  set_language cs
  czech=()
fi
if start "$exe" "${czech[@]}"; then
  until_ok 20 shows_traces || fail "144 DPI: the drawing area does not show the sinusoid traces"
  expect_icon_from_start "144 DPI"
  choose_binary 150
  expect_whole_texts "144 DPI"
  check_displays "144 DPI" 144
  check_help_icon "144 DPI"
  check_measurements_row "144 DPI" 144
  check_save "144 DPI" 144
  stop
fi
set_dpi 96

# --- under a window manager: the frame dragged with the mouse -----------------
# openbox frames the window; its corner is dragged with real pointer motion,
# smaller than the layout and back larger. The window on the screen (the
# X11 window inside the frame) then holds every control, shows what a
# forced full repaint shows, and F11 and back gives back its size.
# client_geometry: x y width height of the program's X11 window (in the
# frame), into wx wy ww wh.
client_geometry() {
  local id info
  id=$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1)
  [[ -n $id ]] || return 1
  info=$(xwininfo -id "$id" 2>/dev/null) || return 1
  wx=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  wy=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  ww=$(sed -n 's/^ *Width: *//p' <<<"$info")
  wh=$(sed -n 's/^ *Height: *//p' <<<"$info")
  frame=$(xwininfo -id "$id" -children 2>/dev/null | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
}
drag() {  # drag X0 Y0 X1 Y1: button 1 held over 30 steps
  xdotool mousemove --sync "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  local i
  for i in $(seq 1 30); do
    xdotool mousemove $(($1 + ($3 - $1) * i / 30)) $(($2 + ($4 - $2) * i / 30))
    sleep 0.03
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 1.5
}
# The frame's bottom right corner.
frame_corner() {
  local info
  info=$(xwininfo -id "$frame" 2>/dev/null)
  corner_x=$(($(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info") + $(sed -n 's/^ *Width: *//p' <<<"$info") - 1))
  corner_y=$(($(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info") + $(sed -n 's/^ *Height: *//p' <<<"$info") - 1))
}
expect_repainted_in_frame() {  # expect_repainted_in_frame WHAT
  client_geometry
  grab "$1-before"
  probe repaint "$title"
  sleep 0.5
  grab "$1-after"
  local result
  result=$("${check[@]}" same "$tmp/$1-before.ppm" "$tmp/$1-after.ppm" "$wx" "$wy" "$ww" "$wh") ||
    fail "$1: the window ($ww × $wh) showed other pixels than after a full repaint: $result"
}
if command -v openbox > /dev/null && command -v xwininfo > /dev/null; then
  note "under openbox: dragging the frame's corner"
  set_language cs
  title=$title_cs
  openbox > "$tmp/openbox.log" 2>&1 &
  wm_pid=$!
  sleep 1
  wine "$exe" > "$tmp/wine.log" 2>&1 &
  pid=$!
  until_ok 60 client_geometry || fail "under openbox: no window titled \"$title\""
  sleep 2
  if client_geometry && [[ -n $frame ]]; then
    note "under openbox: the window at $wx,$wy, $ww × $wh"
    frame_corner
    drag "$corner_x" "$corner_y" $((corner_x - 450)) $((corner_y - 300))
    client_geometry
    note "under openbox: dragged smaller, the window is $ww × $wh"
    expect_controls_shown "under openbox, the frame dragged smaller than the layout"
    frame_corner
    drag "$corner_x" "$corner_y" $((corner_x + 300)) $((corner_y + 200))
    expect_repainted_in_frame openbox-dragged-larger
    dragged="$ww $wh"
    xdotool mousemove --sync $((wx + ww / 2)) $((wy + 60)) click 1
    xdotool key F11
    sleep 1.5
    xdotool key F11
    sleep 1.5
    client_geometry
    [[ "$ww $wh" == "$dragged" ]] ||
      fail "under openbox: after F11 and back the window is $ww × $wh, not the ${dragged/ / × } it was dragged to"
  fi
  kill "$pid" 2>/dev/null
  wineserver -k 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
  kill "$wm_pid" 2>/dev/null
  wait "$wm_pid" 2>/dev/null
fi

# --- the MSI -------------------------------------------------------------------
if [[ -n $msi ]]; then
  note "installing $(basename "$msi") silently"
  installed="$WINEPREFIX/drive_c/Program Files/kvl-disperze/kvl-disperze.exe"
  # The Start-menu entry: all users' menu on Windows (Wine puts it into the
  # user's own).
  start_entry() { find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/Projekt KVL – disperze.lnk'; }
  timeout 120 wine msiexec /i "$msi" /qn > "$tmp/msiexec.log" 2>&1 ||
    fail "msiexec /i /qn failed: $(cat "$tmp/msiexec.log")"
  wineserver -w
  [[ -f $installed ]] || fail "the MSI did not install $installed"
  [[ -n $(start_entry) ]] || fail "the MSI made no Start-menu entry \"Projekt KVL – disperze\""
  # It is listed for removal in Settings, Apps (the console shows the dash as -).
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' \
    > "$tmp/uninstall.txt"
  grep -q 'DisplayName.*Projekt KVL . disperze' "$tmp/uninstall.txt" ||
    fail "the MSI is not listed among the installed programs"
  if [[ -f $installed ]]; then
    set_language cs
    title=$title_cs
    start 'C:\Program Files\kvl-disperze\kvl-disperze.exe' && {
      until_ok 20 shows_traces || fail "installed: the drawing area does not show the sinusoid traces"
      stop
    }
  fi
  note "removing it silently"
  timeout 120 wine msiexec /x "$msi" /qn > "$tmp/msiexec.log" 2>&1 ||
    fail "msiexec /x /qn failed: $(cat "$tmp/msiexec.log")"
  wineserver -w
  [[ ! -e $installed ]] || fail "msiexec /x left $installed"
  [[ -z $(start_entry) ]] || fail "msiexec /x left the Start-menu entry"
fi

if [[ $failures -eq 0 ]]; then echo "windows smoke test passed"; fi
exit $((failures > 0))
