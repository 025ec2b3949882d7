#!/usr/bin/env bash
# Starts the real program as a user would: with a display it opens its window
# (whatever the command line holds) and ends with status 0 when the window is
# closed; without a display it says so and ends without crashing.
set -u
program=$1
x11_window=$2
title="Projekt KVL"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Without a display.
output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" 2>&1)
status=$?
if [[ $status -eq 0 || $status -ge 128 && $status -ne 255 ]]; then
  fail "without a display the program ended with status $status"
fi
grep -q "DISPLAY" <<<"$output" || fail "without a display the message does not mention DISPLAY: $output"
if grep -qE "Sanitizer|runtime error" <<<"$output"; then
  fail "without a display the program reported a memory error: $output"
fi

# With a display, and arguments that the program ignores.
"$program" --help -v unknown-file.txt &
pid=$!
if ! "$x11_window" wait "$title" 15; then
  fail "the window did not appear"
else
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"
  "$x11_window" close "$title" || fail "could not ask the window to close"
fi
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  fail "the program still runs after its window was closed"
  kill "$pid"
fi
wait "$pid"
status=$?
[[ $status -eq 0 ]] || fail "closing the window ended the program with status $status"

if [[ $failures -eq 0 ]]; then echo "program smoke test passed"; fi
exit $((failures > 0))
