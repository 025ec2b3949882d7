#!/usr/bin/env bash
# Screenshots of the program on a projector's screen (1024 x 768, with a
# window manager) and under a dark theme, for docs/manual.md.
#   tools/desktop-screenshots.sh [build folder]   (default build-test)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
program=$(realpath "$build/kvl-disperze")
[[ -x "$program" ]] || { echo "Build the program first: $program" >&2; exit 1; }

shot() {  # size output [NAME=value...]
  local size=$1 output=$2
  shift 2
  XDG_CONFIG_HOME=$(mktemp -d) tests/desktop_run.sh "$size" --wm "$@" LANGUAGE= LANG=cs_CZ.UTF-8 -- \
    bash -c '"$1" & pid=$!; sleep 6; import -window root "$2"; kill $pid; wait $pid || true' \
    shot "$program" "$PWD/$output"
}
shot 1024x768 docs/window-1024x768.png
shot 1024x768 docs/window-dark-theme.png GTK_THEME=Adwaita:dark
echo "Written: docs/window-1024x768.png docs/window-dark-theme.png"
