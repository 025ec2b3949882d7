#!/usr/bin/env bash
# Runs a test program as the unprivileged user nobody, as a user meets file
# permissions (the suite itself runs as root, which may write anything):
#
#   tests/run_unprivileged.sh PROGRAM [ARGS...]
#
# The program gets a home and settings folder of its own and the X display
# of the caller (a copy of its X authority file). Run by an unprivileged user
# already, it runs the program as it is. Ends with 77 (skipped) where the
# user cannot be switched or cannot reach the program, saying why.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi
if ! command -v setpriv >/dev/null 2>&1 || ! id nobody >/dev/null 2>&1; then
  echo "SKIPPED: setpriv (util-linux) or the user nobody is missing" >&2
  exit 77
fi
group=$(id -gn nobody)
as_nobody=(setpriv --reuid=nobody --regid="$group" --clear-groups)
program=$(command -v "$1" || echo "$1")
shift

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kvl-unprivileged.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
chmod 0711 "$scratch"
# A clone under a folder closed to others (/root, a home of mode 0700): the
# program and the catalogues beside it are copied where nobody reaches them.
if ! "${as_nobody[@]}" test -x "$program"; then
  mkdir -p "$scratch/bin"
  cp "$program" "$scratch/bin/"
  [ -d "$(dirname "$program")/locale" ] && cp -r "$(dirname "$program")/locale" "$scratch/bin/"
  program="$scratch/bin/$(basename "$program")"
  chmod -R a+rX "$scratch/bin"
  if ! "${as_nobody[@]}" test -x "$program"; then
    echo "SKIPPED: the user nobody cannot run a copy of the program in $scratch" >&2
    exit 77
  fi
fi
mkdir -p "$scratch/home/.config" "$scratch/run"
if [ -n "${XAUTHORITY:-}" ] && [ -f "$XAUTHORITY" ]; then
  cp "$XAUTHORITY" "$scratch/home/.Xauthority"
  export XAUTHORITY="$scratch/home/.Xauthority"
fi
chown -R nobody:"$group" "$scratch/home" "$scratch/run"
chmod 0700 "$scratch/run"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
  XDG_DATA_HOME="$scratch/home/.local/share" XDG_CACHE_HOME="$scratch/home/.cache" \
  XDG_RUNTIME_DIR="$scratch/run" TMPDIR=/tmp USER=nobody LOGNAME=nobody
cd "$scratch/home"
status=0
"${as_nobody[@]}" "$program" "$@" || status=$?
exit "$status"
