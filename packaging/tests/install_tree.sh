#!/usr/bin/env bash
# `cmake --install` into a scratch prefix puts the program, the menu entry,
# the icons and the metainfo where they belong, and nothing else.
set -u
cmake=$1
build_dir=$2
prefix=$3
sizes=$4
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

rm -rf "$prefix"
"$cmake" --install "$build_dir" --prefix "$prefix" || { echo "FAIL: cmake --install failed"; exit 1; }

installed=$(cd "$prefix" && find . -mindepth 1 ! -type d | sed 's|^\./||' | LC_ALL=C sort)
expected=$(expected_files "$sizes")
if [[ "$installed" != "$expected" ]]; then
  fail "the installed files differ from the expected ones (< expected, > installed):"
  diff <(echo "$expected") <(echo "$installed")
fi

[[ -f "$prefix/bin/kvl-disperze" && -x "$prefix/bin/kvl-disperze" ]] ||
  fail "bin/kvl-disperze is not an executable file"
for file in "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"; do
  [[ -s "$prefix/$file" ]] || fail "$file is missing or empty"
done
check_icons "$prefix" "$sizes" || fail "the icons are not as expected"

finish "installation complete"
