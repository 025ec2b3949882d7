#!/usr/bin/env bash
# Runs a command on a virtual X screen of its own, as a desktop of a given
# size, with or without a window manager (openbox):
#   tests/desktop_run.sh WIDTHxHEIGHT [--wm] [NAME=value...] -- command [arguments...]
# With --wm the command finds KVL_TEST_WM=openbox in its environment.
set -euo pipefail
size=$1
shift
wm=0
if [[ "${1:-}" == "--wm" ]]; then
  wm=1
  shift
fi
settings=()
while [[ $# -gt 0 && "$1" != "--" ]]; do
  settings+=("$1")
  shift
done
shift

export KVL_DESKTOP_WM=$wm
exec xvfb-run -a -s "-screen 0 ${size}x24" bash -c '
  if [[ $KVL_DESKTOP_WM == 1 ]]; then
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    export KVL_TEST_WM=openbox
    # openbox is up once it has claimed the screen.
    for _ in $(seq 50); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
      sleep 0.1
    done
  fi
  status=0
  env "$@" || status=$?
  [[ -z ${wm_pid:-} ]] || kill "$wm_pid" 2>/dev/null || true
  exit $status
' desktop_run "${settings[@]}" "$@"
