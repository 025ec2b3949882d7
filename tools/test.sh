#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite
# headless, the window tests on a virtual X display (Xvfb):
#   0. the formatting of every C++ file (clang-format 14)
#   1. the test suite (numeric core, real window, random input, program,
#      packaging), built with warnings as errors
#   2. the real program under valgrind's memcheck, while
#   3. a short fuzzing run of the core: numbers, settings reader, file names,
#      SVG writer, data export (libFuzzer), beside it
#   4. the whole suite again, built with AddressSanitizer and
#      UndefinedBehaviorSanitizer
#   5. the Windows build (tools/build-windows.sh) and its smoke test under
#      Wine (tests/windows_smoke.sh)
#   web: the web page (tools/build-web.sh), its core against the native one
#      under node, its core tests under node, the page in headless Chromium
#      (tests/web/); KVL_SKIP_WEB=1 leaves it out
# Random tests draw from fixed seeds; KVL_TEST_SEED=n draws from n instead.
# KVL_SKIP_WINDOWS=1 leaves out stage 5 (for a quicker local run; CI runs all).
# Each stage's time is printed at its end and all of them at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh --test
jobs=$(nproc)
xvfb=(xvfb-run -a -s '-screen 0 1280x1024x24')
# The builds of CI fail on any compiler warning (also tools/fuzz.sh's and
# tools/build-windows.sh's).
export KVL_WERROR=ON

times=()
stage_name=
stage_start=$SECONDS
stage_end() {
  [[ -n $stage_name ]] || return 0
  local s=$((SECONDS - stage_start))
  times+=("$(printf '%-58s %3dm%02ds' "$stage_name" $((s / 60)) $((s % 60)))")
  printf '===== %s: %dm%02ds\n' "$stage_name" $((s / 60)) $((s % 60))
}
stage() {
  stage_end
  stage_name=$*
  stage_start=$SECONDS
  printf '\n===== %s =====\n' "$*"
}
summary() {
  stage_end
  stage_name=
  printf '\n===== stage times =====\n'
  printf '%s\n' "${times[@]}"
  printf 'total %dm%02ds\n' $((SECONDS / 60)) $((SECONDS % 60))
}
# The fuzzer of stage 3 runs in the background in a process group of its
# own; whatever ends the script (a failure, Ctrl+C) stops it and its children.
fuzz_pid=
stop_fuzzer() {
  [[ -n $fuzz_pid ]] || return 0
  kill -TERM -- "-$fuzz_pid" 2>/dev/null || true
  wait "$fuzz_pid" 2>/dev/null || true
  fuzz_pid=
}
trap 'stop_fuzzer; summary' EXIT

stage "0/5 formatting"
tools/check-format.sh

stage "1/5 build and test"
cmake --preset ci
cmake --build --preset ci -j"$jobs"
# Core tests run beside the window tests, which take the display one at a
# time (RESOURCE_LOCK x_display).
"${xvfb[@]}" ctest --preset ci -j"$jobs"

stage "2/5 memcheck of the real program, and 3/5 fuzzing the core beside it"
# valgrind runs the program on one core; the fuzzer takes the other.
fuzz_log=build-test/fuzz.log
setsid tools/fuzz.sh "${KVL_FUZZ_SECONDS:-120}" >"$fuzz_log" 2>&1 &
fuzz_pid=$!
memcheck_status=0
"${xvfb[@]}" tools/memcheck.sh build-test 3000 || memcheck_status=$?
fuzz_status=0
wait "$fuzz_pid" || fuzz_status=$?
fuzz_pid=
echo "----- fuzzing (tools/fuzz.sh), its output:"
cat "$fuzz_log"
[[ $memcheck_status -eq 0 ]] || { echo "memcheck failed (status $memcheck_status)"; exit 1; }
[[ $fuzz_status -eq 0 ]] || { echo "fuzzing failed (status $fuzz_status)"; exit 1; }

stage "4/5 build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan
cmake --build --preset asan -j"$jobs"
"${xvfb[@]}" ctest --preset asan -j"$jobs"

if [[ ${KVL_SKIP_WEB:-} != 1 ]]; then
  stage "web page: built, its core compared with the native one, tested in Chromium"
  tools/install-deps.sh chromium python3-websocket
  # page_test.py installs axe-core (the npm registry) into /var/cache/kvl-npm.
  command -v npm >/dev/null || tools/install-deps.sh npm
  tools/build-web.sh kvl_core_tests_web
  version=$(tools/version.sh)
  /usr/bin/python3 tests/web/compare_cores.py build-test/tests/scene_dump build-web/web/kvl_scene_dump.js
  (cd build-web/web && node --no-experimental-fetch kvl_core_tests_web.js)
  node --no-experimental-fetch tests/web/core_session_test.js build-web/web/kvl_web.js
  /usr/bin/python3 tests/web/page_test.py "dist/kvl-disperze-$version.html" build-test/tests/scene_dump
  /usr/bin/python3 tests/web/link_page_test.py "dist/kvl-disperze-$version.html"
fi

if [[ ${KVL_SKIP_WINDOWS:-} == 1 ]]; then
  echo "KVL_SKIP_WINDOWS=1: stage 5 (the Windows build and its test under Wine) left out" >&2
  exit 0
fi

stage "5/5 Windows build (MinGW-w64) and its smoke test under Wine"
tools/install-deps.sh --test wine wine64 xdotool unzip icoutils
tools/build-windows.sh
version=$(tools/version.sh)
# A screen large enough for the window at 144 DPI (150 %).
xvfb-run -a -s '-screen 0 1920x1200x24' tests/windows_smoke.sh \
  "dist/kvl-disperze-$version-windows-x86_64.zip" build-test/tests/x11_window \
  build-windows/win_probe.exe "dist/kvl-disperze-$version-windows-x86_64.msi"
