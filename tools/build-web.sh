#!/usr/bin/env bash
# Builds the web page: the numeric core compiled to WebAssembly (emscripten,
# from the distribution) inside one self-contained HTML file that works from
# disk (file://) without a network and from any static web host:
#   dist/kvl-disperze-<version>.html
# Installs what it needs from the distribution. The build is in build-web/
# (KVL_WEB_BUILD_DIR). emscripten's compiled system libraries (libc, libc++,
# embind: minutes to build) are kept in EM_CACHE, by default
# /var/cache/kvl-emscripten/<emscripten version>, made once per version.
# kissfft (the optical link's FFT, double precision, static) is built with
# emcc from Debian's kissfft source package, fetched as tools/build-windows.sh
# fetches its sources (tools/deb-source.sh), into a cache of its own:
#   ${KVL_KISSFFT_WASM_CACHE:-/var/cache/kvl-kissfft-wasm}/<key>
# keyed by the source version, the flags and the emcc version.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh emscripten libfmt-dev libstb-dev python3 dpkg-dev xz-utils
build=${KVL_WEB_BUILD_DIR:-build-web}

# Debian's emcc finds its JavaScript helpers (acorn) among the distribution's
# node modules; the node it runs may come from elsewhere.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
export EM_CACHE=${EM_CACHE:-/var/cache/kvl-emscripten/$emscripten_version}
mkdir -p "$EM_CACHE" 2>/dev/null || { export EM_CACHE=$HOME/.cache/kvl-emscripten/$emscripten_version; mkdir -p "$EM_CACHE"; }
# Its first use copies the system libraries' sources and headers into the
# cache; the libraries are built there as they are needed.
if [[ ! -e $EM_CACHE/sysroot ]]; then
  cp -a /usr/share/emscripten/cache/. "$EM_CACHE"/ 2>/dev/null || true
fi

# --- kissfft for WebAssembly, cached ---------------------------------------
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
log() { printf '[build-web] %s\n' "$*"; }
# shellcheck source=tools/deb-source.sh
source tools/deb-source.sh
deb_source_setup kissfft
kissfft_version=$(deb_source_version kissfft)
[[ -n $kissfft_version ]] || { echo "No source package kissfft available" >&2; exit 1; }
kissfft_flags=(-DCMAKE_BUILD_TYPE=Release -DKISSFFT_DATATYPE=double -DKISSFFT_STATIC=ON
  -DKISSFFT_TEST=OFF -DKISSFFT_TOOLS=OFF -DKISSFFT_PKGCONFIG=ON -DKISSFFT_OPENMP=OFF)
build_kissfft() {
  local src=$1 work=$2 prefix=$3
  emcmake cmake -S "$src" -B "$work/build" "${kissfft_flags[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
    >"$work/configure.log" 2>&1 || { tail -n 40 "$work/configure.log" >&2; exit 1; }
  cmake --build "$work/build" -j"${KVL_WEB_JOBS:-2}" >"$work/build.log" 2>&1 ||
    { tail -n 40 "$work/build.log" >&2; exit 1; }
  cmake --install "$work/build" >"$work/install.log" 2>&1 || { tail -n 40 "$work/install.log" >&2; exit 1; }
}
deb_cached_build kissfft kissfft "$kissfft_version" "${KVL_KISSFFT_WASM_CACHE:-/var/cache/kvl-kissfft-wasm}" \
  build_kissfft "${kissfft_flags[@]}" "emcc $(emcc --version | head -n 1)"
kissfft_prefix=$cached_prefix

# --- zlib and libxlsxwriter for WebAssembly, cached -------------------------
# The link view's workbook: libxlsxwriter (its own number conversion, as for
# Windows) and the zlib it zips with, both from Debian's source packages,
# static, each in a cache of its own keyed as kissfft's:
#   ${KVL_ZLIB_WASM_CACHE:-/var/cache/kvl-zlib-wasm}/<key>
#   ${KVL_XLSX_WASM_CACHE:-/var/cache/kvl-xlsxwriter-wasm}/<key>
deb_source_setup zlib libxlsxwriter
zlib_version=$(deb_source_version zlib)
xlsx_version=$(deb_source_version libxlsxwriter)
[[ -n $zlib_version && -n $xlsx_version ]] || { echo "No source package zlib or libxlsxwriter available" >&2; exit 1; }
build_zlib() {
  local src=$1 work=$2 prefix=$3
  (cd "$src" && emconfigure ./configure --static --prefix="$prefix" >"$work/configure.log" 2>&1 &&
    emmake make -j"${KVL_WEB_JOBS:-2}" libz.a >"$work/build.log" 2>&1 &&
    emmake make install >"$work/install.log" 2>&1) || { tail -n 40 "$work"/*.log >&2; exit 1; }
}
deb_cached_build zlib zlib "$zlib_version" "${KVL_ZLIB_WASM_CACHE:-/var/cache/kvl-zlib-wasm}" \
  build_zlib "configure --static" "emcc $(emcc --version | head -n 1)"
zlib_prefix=$cached_prefix
xlsx_flags=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DUSE_DTOA_LIBRARY=ON -DBUILD_TESTS=OFF
  -DBUILD_EXAMPLES=OFF)
build_xlsxwriter() {
  local src=$1 work=$2 prefix=$3
  emcmake cmake -S "$src" -B "$work/build" "${xlsx_flags[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DZLIB_LIBRARY="$zlib_prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$zlib_prefix/include" \
    >"$work/configure.log" 2>&1 || { tail -n 40 "$work/configure.log" >&2; exit 1; }
  cmake --build "$work/build" -j"${KVL_WEB_JOBS:-2}" >"$work/build.log" 2>&1 ||
    { tail -n 40 "$work/build.log" >&2; exit 1; }
  cmake --install "$work/build" >"$work/install.log" 2>&1 || { tail -n 40 "$work/install.log" >&2; exit 1; }
}
deb_cached_build libxlsxwriter libxlsxwriter "$xlsx_version" "${KVL_XLSX_WASM_CACHE:-/var/cache/kvl-xlsxwriter-wasm}" \
  build_xlsxwriter "${xlsx_flags[@]}" "emcc $(emcc --version | head -n 1)" "zlib $zlib_version $zlib_prefix"
xlsx_prefix=$cached_prefix

mkdir -p "$build"
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKVL_WERROR="${KVL_WERROR:-OFF}" \
  -Dkissfft_DIR="$kissfft_prefix/lib/cmake/kissfft" -DKVL_KISSFFT_INCLUDE_DIR="$kissfft_prefix/include/kissfft" \
  -DKVL_XLSXWRITER_WASM_PREFIX="$xlsx_prefix" -DKVL_ZLIB_WASM_PREFIX="$zlib_prefix" \
  -DKVL_BUILD_TESTS=OFF -DKVL_BUILD_BENCHMARKS=OFF >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j"${KVL_WEB_JOBS:-2}" --target kvl_web kvl_page_tables kvl_scene_dump "$@"
# The program's texts and key tables, from the core (for the page's HTML and
# its first paint).
node --no-experimental-fetch "$build/web/kvl_page_tables.js" >"$build/page-tables.json"

version=$(tools/version.sh)
mkdir -p dist
page=dist/kvl-disperze-$version.html
python3 web/make_page.py --module "$build/web/kvl_web.js" --catalogue po/en.po \
  --tables "$build/page-tables.json" --version "$version" --output "$page"
size=$(stat -c %s "$page")
echo "$page: $size bytes"
if ((size > 2 * 1024 * 1024)); then
  echo "build-web.sh: the page is larger than 2 MB" >&2
  exit 1
fi
