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
# Both the fetching and the caches are tools/deb-source.sh's, as for the web
# page's build (tools/build-web.sh).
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

# --- sources and the cache of libraries built from them (tools/deb-source.sh) -
# shellcheck source=tools/deb-source.sh
source tools/deb-source.sh
deb_source_setup wxwidgets3.2 libxlsxwriter kissfft
wx_version=$(deb_source_version wxwidgets3.2)
[[ -n $wx_version ]] || { echo "No source package wxwidgets3.2 available" >&2; exit 1; }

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
deb_cached_build wxMSW wxwidgets3.2 "$wx_version" "${KVL_WX_CACHE:-/var/cache/kvl-wxmsw}" build_wxmsw \
  "${wx_flags[*]}" "$compiler_version"
wx_prefix=$cached_prefix

# --- libxlsxwriter, static, cached ---------------------------------------------
# Its own number conversion (USE_DTOA_LIBRARY): numbers written the same in
# every locale. zlib from Debian's MinGW build, its static library copied
# into the prefix so that the program links it rather than the DLL's import
# library.
xlsx_version=$(deb_source_version libxlsxwriter)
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
deb_cached_build libxlsxwriter libxlsxwriter "$xlsx_version" "${KVL_XLSX_CACHE:-/var/cache/kvl-xlsxwriter}" \
  build_xlsxwriter "${xlsx_flags[*]//$root\//}" "$compiler_version" "libz-mingw-w64-dev $zlib_version" \
  -- "$(sha256sum < cmake/mingw-w64-x86_64.cmake)"
xlsx_prefix=$cached_prefix

# --- kissfft, static, double, cached ---------------------------------------------
kissfft_version=$(deb_source_version kissfft)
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
# (As libxlsxwriter's key: the toolchain file named relative to the clone.)
deb_cached_build kissfft kissfft "$kissfft_version" "${KVL_KISSFFT_CACHE:-/var/cache/kvl-kissfft}" \
  build_kissfft "${kissfft_flags[*]//$root\//}" "$compiler_version" \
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
