#!/usr/bin/env bash
# The program on a Wayland compositor without an input seat (a kiosk, a
# remote session): a headless weston of its own, one 1366 x 768 output, no
# pointer and no keyboard.
#   - the program starts, shows its window and keeps running (it crashed in
#     the toolkit when it asked where the pointer was);
#   - the GUI tests WaylandTest.* (tests/gui/test_wayland.cpp) run there.
# usage: wayland_smoke.sh PROGRAM GUI_TESTS
# Exit status 77 (skipped) when weston cannot start here.
set -u
program=$1
gui_tests=$2

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=
cleanup() {
  [[ -n $weston_pid ]] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=kvl-wayland GDK_BACKEND=wayland
export XDG_CONFIG_HOME=$runtime/config
unset DISPLAY
if ! command -v weston > /dev/null; then
  echo "weston is not installed: skipped"
  exit 77
fi
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --width=1366 --height=768 \
  --idle-time=0 > "$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [[ -S $runtime/$WAYLAND_DISPLAY ]] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.1
done
if [[ ! -S $runtime/$WAYLAND_DISPLAY ]]; then
  cat "$runtime/weston.log"
  echo "weston did not start: skipped"
  exit 77
fi

failures=0
"$program" > "$runtime/program.log" 2>&1 &
pid=$!
sleep 5
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  wait "$pid" 2>/dev/null
else
  wait "$pid"
  echo "FAIL: the program ended within 5 s of its start, status $?:"
  cat "$runtime/program.log"
  failures=$((failures + 1))
fi

"$gui_tests" --gtest_filter='WaylandTest.*' > "$runtime/tests.log" 2>&1
status=$?
cat "$runtime/tests.log"
if [[ $status -ne 0 ]]; then
  echo "FAIL: WaylandTest.* (status $status)"
  failures=$((failures + 1))
elif grep -q '^\[  SKIPPED \]' "$runtime/tests.log"; then
  echo "FAIL: WaylandTest.* skipped: the compositor was not taken for one without a pointer"
  failures=$((failures + 1))
fi
[[ $failures -eq 0 ]] && echo "wayland smoke test passed"
exit $((failures > 0))
