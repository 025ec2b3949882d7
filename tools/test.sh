#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite
# headless: the window tests run on a virtual X display (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-test -j"$(nproc)"
xvfb-run -a -s '-screen 0 1280x1024x24' \
  ctest --test-dir build-test --output-on-failure --timeout 900
