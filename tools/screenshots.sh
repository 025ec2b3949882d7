#!/usr/bin/env bash
# Renews the screenshots in docs/ from the real window on a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh --test
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-test --target kvl_screenshots -j"$(nproc)"
mkdir -p docs
# A settings folder of its own: the pictures show the program as it starts.
config=$(mktemp -d)
XDG_CONFIG_HOME=$config xvfb-run -a -s '-screen 0 1280x1024x24' build-test/tests/kvl_screenshots docs
rm -rf "$config"
echo "Written: docs/window-sinusoids.png docs/window-binary.png docs/menu-scenes.png docs/help-model.png docs/measurements.png docs/realistic-1550.png docs/full-screen.png"
