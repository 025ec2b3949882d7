#!/usr/bin/env bash
# The menu entry passes desktop-file-validate without errors or warnings
# (hints, such as the note about two main categories, are allowed).
set -u
desktop_file=$1

output=$(desktop-file-validate "$desktop_file" 2>&1)
status=$?
[[ -n "$output" ]] && echo "$output"
if [[ $status -ne 0 ]] || grep -Eq '(error|warning):' <<<"$output"; then
  echo "FAIL: desktop-file-validate reported problems (status $status)"
  exit 1
fi
echo "desktop file valid"
