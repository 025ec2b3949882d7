#!/usr/bin/env bash
# The real program under valgrind's memcheck, as a person uses it: start-up,
# a few thousand real key presses over every control, then closing the window.
# Fails on any invalid memory access, on a definite leak that is not a known
# one of the toolkit's libraries (tests/memcheck.supp), and unless closing the
# window ends the program with status 0. Needs an X display:
#   xvfb-run -a -s '-screen 0 1280x1024x24' tools/memcheck.sh [BUILD_DIR] [KEYS] [SEED]
# The keys are drawn at random from SEED, else KVL_TEST_SEED, else a fixed seed.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
keys=${2:-3000}
seed=${3:-${KVL_TEST_SEED:-1}}
program=$build/kvl-disperze
x11_window=$build/tests/x11_window
log=$build/memcheck.log
title="Projekt KVL"

echo "memcheck: $keys key presses, seed $seed (replay: tools/memcheck.sh $build $keys $seed)"
valgrind --tool=memcheck --error-exitcode=99 --num-callers=40 \
  --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
  --suppressions=tests/memcheck.supp --gen-suppressions=all \
  --log-file="$log" "$program" &
pid=$!

fail() {
  echo "memcheck FAILED: $*"
  kill "$pid" 2>/dev/null
  tail -n 60 "$log"
  exit 1
}

"$x11_window" wait "$title" 180 || fail "the window did not appear"
"$x11_window" keys "$title" "$keys" "$seed" || fail "could not type into the window"
"$x11_window" close "$title" || fail "could not ask the window to close"
for _ in $(seq 600); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 1
done
kill -0 "$pid" 2>/dev/null && fail "the program still runs 10 minutes after its window was closed"
wait "$pid"
status=$?

grep -E "ERROR SUMMARY|definitely lost|indirectly lost|suppressed:" "$log" | sed 's/^==[0-9]*== /  /'
[[ $status -eq 99 ]] && fail "memcheck reported errors (log: $log)"
[[ $status -eq 0 ]] || fail "closing the window ended the program with status $status"
grep -q "ERROR SUMMARY: 0 errors" "$log" || fail "memcheck reported errors (log: $log)"
echo "memcheck passed"
