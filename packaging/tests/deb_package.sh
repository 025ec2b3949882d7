#!/usr/bin/env bash
# Builds the .deb with CPack and checks it: control fields (with the library
# dependencies found by dpkg-shlibdeps), the exact file list, and the program
# extracted from it, started on the display and closed through its window.
set -u
cpack=$1
build_dir=$2
scratch=$3
version=$4
sizes=$5
program_smoke=$6
x11_window=$7
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

rm -rf "$scratch"
mkdir -p "$scratch"
if ! "$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  echo "FAIL: cpack failed"
  exit 1
fi

arch=$(dpkg --print-architecture)
deb="$scratch/out/kvl-disperze_${version}_${arch}.deb"
if [[ ! -f "$deb" ]]; then
  echo "FAIL: $deb was not made; the output folder holds:"
  ls -l "$scratch/out"
  exit 1
fi

# Control fields.
dpkg-deb --info "$deb"
field() { dpkg-deb --field "$deb" "$1"; }
[[ "$(field Package)" == "kvl-disperze" ]] || fail "Package is '$(field Package)'"
[[ "$(field Version)" == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ "$(field Architecture)" == "$arch" ]] || fail "Architecture is '$(field Architecture)', not $arch"
[[ "$(field Section)" == "science" ]] || fail "Section is '$(field Section)'"
[[ -n "$(field Maintainer)" ]] || fail "no Maintainer"
depends=$(field Depends)
dependency_names=$(tr ',|' '\n' <<<"$depends" | sed 's/^ *//; s/[ (:].*//')
for library in 'libwxgtk3\.2-1' 'libwxbase3\.2-1' 'libc6' 'libstdc\+\+6'; do
  grep -Eqx "${library}(t64)?" <<<"$dependency_names" || fail "Depends does not name $library: $depends"
done

# Contents: exactly the program and its desktop files, owned by root.
contents=$(dpkg-deb --contents "$deb") || fail "dpkg-deb --contents failed"
packaged=$(awk '$1 !~ /^d/ { print $6 }' <<<"$contents" | sed 's|^\./usr/||' | LC_ALL=C sort)
expected=$(expected_files "$sizes")
if [[ "$packaged" != "$expected" ]]; then
  fail "the packaged files differ from the expected ones (< expected, > packaged):"
  diff <(echo "$expected") <(echo "$packaged")
fi
grep -Ei 'test|bench|gtest|gmock|x11_window|screenshot|\.a$|\.h$|cmake' <<<"$packaged" &&
  fail "test, benchmark or development files in the package"
awk '$2 != "root/root" { exit 1 }' <<<"$contents" || fail "files not owned by root/root"
grep -Eq '^-rwxr-xr-x .* \./usr/bin/kvl-disperze$' <<<"$contents" || fail "usr/bin/kvl-disperze is not mode 0755"

# The extracted tree: icons, and the menu entry and metainfo pointing at real files.
root="$scratch/root"
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x failed"; exit 1; }
check_icons "$root/usr" "$sizes" || fail "the packaged icons are not as expected"
desktop="$root/usr/share/applications/$app_id.desktop"
"$(dirname "$0")/desktop_file.sh" "$desktop" || fail "the packaged menu entry is not valid"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[[ -n "$exec_line" && -f "$root/usr/bin/${exec_line%% *}" && -x "$root/usr/bin/${exec_line%% *}" ]] || fail "the menu entry runs '$exec_line', which is not in usr/bin"
grep -qx "Icon=$app_id" "$desktop" || fail "the menu entry does not use the icon $app_id"
# The metainfo again, now with the menu entry it launches beside it.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree reported problems"

# The packaged program runs: window shown, closed with status 0.
"$program_smoke" "$root/usr/bin/kvl-disperze" "$x11_window" || fail "the packaged program failed its smoke test"

finish "package complete"
