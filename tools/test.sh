#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite
# headless, the window tests on a virtual X display (Xvfb):
#   1. the test suite (numeric core, real window, random input, program, packaging)
#   2. the real program under valgrind's memcheck
#   3. a short fuzzing run of the numeric core (libFuzzer)
#   4. the whole suite again, built with AddressSanitizer and
#      UndefinedBehaviorSanitizer
#   5. the Windows build (tools/build-windows.sh) and its smoke test under
#      Wine (tests/windows_smoke.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh --test
jobs=$(nproc)
xvfb=(xvfb-run -a -s '-screen 0 1280x1024x24')

stage() { printf '\n===== %s =====\n' "$*"; }

stage "1/5 build and test"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-test -j"$jobs"
"${xvfb[@]}" ctest --test-dir build-test --output-on-failure --timeout 900

stage "2/5 memcheck of the real program"
"${xvfb[@]}" tools/memcheck.sh build-test 3000

stage "3/5 fuzzing the numeric core"
tools/fuzz.sh "${KVL_FUZZ_SECONDS:-60}"

stage "4/5 build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKVL_SANITIZE=ON -DKVL_BUILD_BENCHMARKS=OFF
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "${xvfb[@]}" ctest --test-dir build-asan --output-on-failure --timeout 1800

stage "5/5 Windows build (MinGW-w64) and its smoke test under Wine"
tools/install-deps.sh --test wine wine64 xdotool unzip
tools/build-windows.sh
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
"${xvfb[@]}" tests/windows_smoke.sh "dist/kvl-disperze-$version-windows-x86_64.zip" \
  build-test/tests/x11_window
