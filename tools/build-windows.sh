#!/usr/bin/env bash
# Builds the portable Windows program on Debian: a fully static
# kvl-disperze.exe, cross-compiled with MinGW-w64, zipped with a short
# README.txt into dist/kvl-disperze-<version>-windows-x86_64.zip, and the
# installer for schools' IT beside it, dist/kvl-disperze-<version>-windows-x86_64.msi
# (made with wixl from packaging/windows/kvl-disperze.wxs). It also builds the
# test helper win_probe.exe (in the build folder, not shipped).
#
# It installs what is missing (through apt-get, with sudo unless root),
# builds wxWidgets for Windows (wxMSW, static) from Debian's wxwidgets3.2
# source package and keeps it in a cache outside the clone:
#   ${KVL_WX_CACHE:-/var/cache/kvl-wxmsw}/<key>
# The key is a hash of the source version, the configure flags and the
# compiler version, so a change of any of them builds wxMSW anew; otherwise
# later runs reuse it. A cache entry counts only once its stamp file exists,
# which is written after a successful install: an interrupted build is redone.
# libxlsxwriter (the data export's workbooks) is built the same way, static,
# from Debian's libxlsxwriter source package with Debian's MinGW zlib
# (libz-mingw-w64-dev), into a cache of its own:
#   ${KVL_XLSX_CACHE:-/var/cache/kvl-xlsxwriter}/<key>
# keyed by its source version, its flags, the compiler and the zlib version.
# kissfft (the optical link's FFT) likewise, static and in double precision,
# from Debian's kissfft source package:
#   ${KVL_KISSFFT_CACHE:-/var/cache/kvl-kissfft}/<key>
# keyed by its source version, its flags, the compiler and the toolchain file.
#
# The source packages are fetched through an apt configuration of this run's
# own (a sources list of deb-src entries mirroring the machine's deb entries,
# with a private state and cache folder, all in a temporary folder given to
# apt by its options): the machine's apt sources and lists stay as they were.
#
# Environment: KVL_WX_CACHE, KVL_XLSX_CACHE, KVL_KISSFFT_CACHE (cache folders), KVL_WIN_BUILD_DIR (build folder
# of the program, default build-windows), KVL_JOBS (parallel jobs),
# KVL_WERROR=ON (compiler warnings are errors, as in CI).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

host=x86_64-w64-mingw32
jobs=${KVL_JOBS:-$(nproc)}
build_dir=${KVL_WIN_BUILD_DIR:-build-windows}

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
apt_get() {
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=1200 "$@"
}
log() { printf '[build-windows] %s\n' "$*"; }
elapsed() { local s=$((SECONDS - $1)); printf '%dm%02ds' $((s / 60)) $((s % 60)); }

# --- packages ----------------------------------------------------------------
packages=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  cmake make dpkg-dev xz-utils zip gettext libstb-dev libfmt-dev
  icoutils wixl wx3.2-i18n libz-mingw-w64-dev
)
missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  log "installing: ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

# --- sources: deb-src entries mirroring the machine's apt source ------------
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
# Prints deb822 stanzas of type deb-src for the distribution's own suite
# ($codename), copied from the existing deb entries in either format (leaving
# out entries whose key is written inline).
mirror_deb_src() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] || continue
    awk -v suite="$codename" '
      function flush() {
        if (is_deb && enabled && has_suite && uris != "" && !inline_key) {
          printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", uris, suite, comps
          if (signed != "") printf "Signed-By: %s\n", signed
          printf "\n"
        }
        is_deb = 0; enabled = 1; has_suite = 0; uris = ""; comps = ""; signed = ""; inline_key = 0
      }
      BEGIN { flush() }
      /^[[:space:]]*#/ { next }
      /^[[:space:]]*$/ { flush(); next }
      /^[[:space:]]/ { next }  # continuation lines
      {
        key = tolower($1); sub(/:$/, "", key)
        value = $0; sub(/^[^:]*:[[:space:]]*/, "", value)
        if (key == "types") { n = split(value, t, /[[:space:]]+/); for (i = 1; i <= n; i++) if (t[i] == "deb") is_deb = 1 }
        else if (key == "suites") { n = split(value, t, /[[:space:]]+/); for (i = 1; i <= n; i++) if (t[i] == suite) has_suite = 1 }
        else if (key == "uris") uris = value
        else if (key == "components") comps = value
        else if (key == "signed-by") { signed = value; inline_key = value == "" }
        else if (key == "enabled" && tolower(value) == "no") enabled = 0
      }
      END { flush() }' "$file"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $file ]] || continue
    awk -v suite="$codename" '
      $1 == "deb" {
        i = 2; signed = ""
        if ($2 ~ /^\[/) {  # options: [arch=amd64 signed-by=/path ...]
          for (; i <= NF; i++) {
            option = $i; gsub(/[][]/, "", option)
            if (option ~ /^signed-by=/) { signed = option; sub(/^signed-by=/, "", signed) }
            if ($i ~ /\]$/) break
          }
          i++
        }
        if ($(i + 1) != suite) next
        comps = ""; for (j = i + 2; j <= NF; j++) comps = comps (comps == "" ? "" : " ") $j
        printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", $i, suite, comps
        if (signed != "") printf "Signed-By: %s\n", signed
        printf "\n"
      }' "$file"
  done
}
# The options that make apt-get and apt-cache find the source packages: none
# where the machine's own configuration already has both, else a private
# configuration in a temporary folder (removed at the end), which needs no
# root and changes nothing of the machine's.
source_packages=(wxwidgets3.2 libxlsxwriter kissfft)
apt_src=()
apt_tmp=
trap '[[ -z $apt_tmp ]] || rm -rf "$apt_tmp"' EXIT
shows_sources() {
  local package
  for package in "${source_packages[@]}"; do
    apt-cache "${apt_src[@]}" showsrc "$package" 2>/dev/null | grep -q '^Version:' || return 1
  done
}
if ! shows_sources; then
  [[ -n $codename ]] || { echo "Cannot tell the distribution's suite from /etc/os-release" >&2; exit 1; }
  entries=$(mirror_deb_src)
  [[ -n $entries ]] || { echo "No apt source for suite '$codename' to mirror as deb-src" >&2; exit 1; }
  apt_tmp=$(mktemp -d "${TMPDIR:-/tmp}/kvl-apt.XXXXXX")
  mkdir -p "$apt_tmp/sources.list.d" "$apt_tmp/lists/partial" "$apt_tmp/cache/archives/partial"
  printf '%s\n' "$entries" > "$apt_tmp/sources.list.d/kvl-deb-src.sources"
  apt_src=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_tmp/sources.list.d"
    -o Dir::State::Lists="$apt_tmp/lists" -o Dir::Cache="$apt_tmp/cache")
  # As root, apt would hand the downloads to its unprivileged user, who
  # cannot reach this private folder.
  [[ $(id -u) -ne 0 ]] || apt_src+=(-o APT::Sandbox::User=root)
  log "reading the deb-src entries for '$codename' into a private apt state ($apt_tmp)"
  apt-get "${apt_src[@]}" update -qq
  shows_sources || { echo "No source packages ${source_packages[*]} available" >&2; exit 1; }
fi
source_version() {
  apt-cache "${apt_src[@]}" showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -n 1
}
wx_version=$(source_version wxwidgets3.2)
[[ -n $wx_version ]] || { echo "No source package wxwidgets3.2 available" >&2; exit 1; }

# --- the cached libraries -----------------------------------------------------
# A cache folder this user can write to (made with sudo where it cannot).
writable_folder() {
  if ! mkdir -p "$1" 2>/dev/null || [[ ! -w $1 ]]; then
    "${sudo[@]}" mkdir -p "$1"
    "${sudo[@]}" chown "$(id -u):$(id -g)" "$1"
  fi
}
# cached_build LABEL PACKAGE VERSION CACHE BUILD_STEP INPUT... [-- KEY_INPUT...]
# Builds Debian's source package PACKAGE=VERSION into CACHE/<key> unless that
# entry is complete, and sets cached_prefix to it. The key is a hash of
# "PACKAGE VERSION", the INPUTs and the KEY_INPUTs, one a line; the entry's
# build-info.txt lists the first two. BUILD_STEP SOURCE WORK PREFIX configures,
# builds and installs from the unpacked SOURCE folder, with WORK/build as its
# build folder.
cached_build() {
  local label=$1 package=$2 version=$3 cache=$4 build_step=$5
  shift 5
  local info=("$package $version") key_only=()
  while [[ $# -gt 0 && $1 != -- ]]; do
    info+=("$1")
    shift
  done
  [[ $# -eq 0 ]] || { shift; key_only=("$@"); }
  local key prefix work src start
  key=$(printf '%s\n' "${info[@]}" "${key_only[@]}" | sha256sum | cut -c1-16)
  writable_folder "$cache"
  prefix=$cache/$key
  # One build at a time per cache; a second run waits, then finds it done.
  exec 9>"$cache/.lock"
  flock 9
  if [[ -f $prefix/.complete ]]; then
    log "$label $version from the cache: $prefix"
  else
    start=$SECONDS
    log "building $label $version into $prefix"
    work=$cache/work-$key
    # Left-overs of interrupted builds (of any key: this run holds the lock).
    rm -rf "$cache"/work-* "$prefix"
    mkdir -p "$work/src" "$work/build"
    (cd "$work/src" && apt-get "${apt_src[@]}" source -qq "$package=$version")
    src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1)
    [[ -n $src ]] || { echo "apt-get source gave no $package folder" >&2; exit 1; }
    "$build_step" "$src" "$work" "$prefix"
    printf '%s\n' "${info[@]}" > "$prefix/build-info.txt"
    rm -rf "$work"
    touch "$prefix/.complete"
    log "$label built in $(elapsed "$start")"
  fi
  flock -u 9
  cached_prefix=$prefix
}
# Runs a step with its output in a log, printing the log's end if it fails.
logged() {
  local log_file=$1
  shift
  "$@" > "$log_file" 2>&1 || { tail -n 40 "$log_file" >&2; exit 1; }
}

# --- wxMSW, static, cached ---------------------------------------------------
cc=$host-gcc-posix
cxx=$host-g++-posix
wx_flags=(
  --host=$host --disable-shared --with-msw --enable-unicode
  --without-zlib --without-libpng --without-libjpeg --without-libtiff
  --without-expat --without-liblzma --without-libcurl --without-opengl
  --disable-svg --disable-xrc --disable-htmlhelp --enable-accessibility
  --disable-help --disable-mshtmlhelp --disable-aui --disable-propgrid
  --disable-ribbon --disable-stc --disable-richtext --disable-webview
  --disable-mediactrl --disable-webrequest --disable-sockets --disable-ipc
  --disable-protocols --disable-url --disable-fs_inet --disable-fs_archive
  --disable-zipstream --disable-tarstream --disable-debugreport
  --disable-grid --disable-dataviewctrl --disable-calendar --disable-datepick
  --disable-timepick --disable-treelist --disable-joystick --disable-sound
  --disable-printarch --disable-docview --disable-mdi --disable-mdidoc
  --disable-tests
  CC="$cc" CXX="$cxx"
)
compiler_version=$($cxx --version)
build_wxmsw() {
  local src=$1 work=$2 prefix=$3
  (cd "$work/build" && logged configure.log "$src/configure" --prefix="$prefix" "${wx_flags[@]}")
  # A line of progress now and then, so that CI sees the build is alive.
  make -C "$work/build" -j"$jobs" 2>&1 | tee "$work/build/make.log" |
    awk '/ -c -o / && ++n % 100 == 0 { printf "[build-windows] wxMSW: %d files compiled\n", n; fflush() }' ||
    { tail -n 40 "$work/build/make.log" >&2; exit 1; }
  logged "$work/build/install.log" make -C "$work/build" install
}
cached_build wxMSW wxwidgets3.2 "$wx_version" "${KVL_WX_CACHE:-/var/cache/kvl-wxmsw}" build_wxmsw \
  "${wx_flags[*]}" "$compiler_version"
wx_prefix=$cached_prefix

# --- libxlsxwriter, static, cached ---------------------------------------------
# Its own number conversion (USE_DTOA_LIBRARY): numbers written the same in
# every locale. zlib from Debian's MinGW build, its static library copied
# into the prefix so that the program links it rather than the DLL's import
# library.
xlsx_version=$(source_version libxlsxwriter)
[[ -n $xlsx_version ]] || { echo "No source package libxlsxwriter available" >&2; exit 1; }
zlib_version=$(dpkg-query -W -f='${Version}' libz-mingw-w64-dev)
xlsx_flags=(
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF -DUSE_DTOA_LIBRARY=ON -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF
)
build_xlsxwriter() {
  local src=$1 work=$2 prefix=$3
  logged "$work/configure.log" cmake -S "$src" -B "$work/build" -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${xlsx_flags[@]}"
  logged "$work/make.log" cmake --build "$work/build" -j"$jobs"
  logged "$work/install.log" cmake --install "$work/build"
  cp /usr/$host/lib/libz.a "$prefix/lib/"
  cp /usr/$host/include/zlib.h /usr/$host/include/zconf.h "$prefix/include/"
}
# (The flags in the key name the toolchain file relative to the clone, whose
# contents are in the key: every clone shares the entry.)
cached_build libxlsxwriter libxlsxwriter "$xlsx_version" "${KVL_XLSX_CACHE:-/var/cache/kvl-xlsxwriter}" \
  build_xlsxwriter "${xlsx_flags[*]//$root\//}" "$compiler_version" "libz-mingw-w64-dev $zlib_version" \
  -- "$(sha256sum < cmake/mingw-w64-x86_64.cmake)"
xlsx_prefix=$cached_prefix

# --- kissfft, static, double, cached ---------------------------------------------
kissfft_version=$(source_version kissfft)
[[ -n $kissfft_version ]] || { echo "No source package kissfft available" >&2; exit 1; }
kissfft_flags=(
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release
  -DKISSFFT_DATATYPE=double -DKISSFFT_STATIC=ON -DKISSFFT_TEST=OFF -DKISSFFT_TOOLS=OFF
  -DKISSFFT_PKGCONFIG=ON -DKISSFFT_OPENMP=OFF
)
build_kissfft() {
  local src=$1 work=$2 prefix=$3
  logged "$work/configure.log" cmake -S "$src" -B "$work/build" -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${kissfft_flags[@]}"
  logged "$work/make.log" cmake --build "$work/build" -j"$jobs"
  logged "$work/install.log" cmake --install "$work/build"
}
cached_build kissfft kissfft "$kissfft_version" "${KVL_KISSFFT_CACHE:-/var/cache/kvl-kissfft}" \
  build_kissfft "${kissfft_flags[*]}" "$compiler_version" \
  -- "$(sha256sum < cmake/mingw-w64-x86_64.cmake)"
kissfft_prefix=$cached_prefix

# --- the program -------------------------------------------------------------
# The windows preset (CMakePresets.json), given the three libraries through the
# environment it reads.
start=$SECONDS
KVL_WX_CONFIG=$wx_prefix/bin/wx-config KVL_XLSXWRITER_PREFIX=$xlsx_prefix KVL_KISSFFT_PREFIX=$kissfft_prefix \
  cmake --preset windows -B "$build_dir" -DKVL_WERROR="${KVL_WERROR:-OFF}"
cmake --build "$build_dir" --target kvl-disperze win_probe -j"$jobs"
version=$(tools/version.sh)
log "program built in $(elapsed "$start")"

# --- the zip -------------------------------------------------------------------
name=kvl-disperze-$version
stage=$build_dir/zip/$name
rm -rf "$build_dir/zip"
mkdir -p "$stage"
cmake --install "$build_dir" --prefix "$build_dir/zip/install" --strip
cp "$build_dir/zip/install/bin/kvl-disperze.exe" "$stage/"
# README.txt for Notepad: UTF-8 with a byte order mark, CRLF line ends.
{ printf '\xef\xbb\xbf'; sed "s/@VERSION@/$version/g; s/\$/\r/" packaging/windows/README.txt; } \
  > "$stage/README.txt"
mkdir -p dist
zip_file=dist/$name-windows-x86_64.zip
rm -f "$zip_file"
(cd "$build_dir/zip" && zip -q -X -r "$root/$zip_file" "$name")
log "wrote $zip_file ($(du -k "$zip_file" | cut -f1) KiB)"

# --- the MSI -------------------------------------------------------------------
msi_file=dist/$name-windows-x86_64.msi
rm -f "$msi_file"
# wixl takes its files by paths relative to the working folder only.
msi_stage=$build_dir/msi
rm -rf "$msi_stage"
mkdir -p "$msi_stage"
cp "$stage/kvl-disperze.exe" "$build_dir/generated/kvl-disperze.ico" "$msi_stage/"
(cd "$msi_stage" && wixl --arch x64 -D Version="$version" -D Exe=kvl-disperze.exe \
  -D Icon=kvl-disperze.ico -o "$root/$msi_file" "$root/packaging/windows/kvl-disperze.wxs")
log "wrote $msi_file ($(du -k "$msi_file" | cut -f1) KiB)"
