#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKVL_BUILD_TESTS=OFF -DKVL_BUILD_BENCHMARKS=OFF
cmake --build build --target kvl-disperze -j"$(nproc)"
exec build/kvl-disperze "$@"
