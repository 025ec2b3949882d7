# shellcheck shell=bash
# Sourced by the build scripts: Debian's source packages fetched through an
# apt configuration of the run's own (a sources list of deb-src entries
# mirroring the machine's deb entries, with a private state and cache folder
# in a temporary folder given to apt by its options), so that the machine's
# apt sources and lists stay as they were; and a cache of libraries built
# from them, keyed by their inputs. tools/build-windows.sh and
# tools/build-web.sh source it.
#
#   deb_source_setup PACKAGE...   makes apt-cache/apt-get see PACKAGE's sources (sets apt_src)
#   deb_source_version PACKAGE    the newest version of the source package
#   deb_cached_build LABEL PACKAGE VERSION CACHE BUILD_STEP INPUT... [-- KEY_INPUT...]
#                                 sets cached_prefix (see below)
# The caller defines log() and sets sudo=() (or sudo=(sudo)).
# shellcheck disable=SC2154,SC2034  # sudo is the caller's; cached_prefix is for the caller

# shellcheck source=/dev/null
deb_source_codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
apt_src=()
deb_source_tmp=
trap '[[ -z $deb_source_tmp ]] || rm -rf "$deb_source_tmp"' EXIT

# Prints deb822 stanzas of type deb-src for the distribution's own suite,
# copied from the existing deb entries in either format (leaving out entries
# whose key is written inline).
deb_source_mirror() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] || continue
    awk -v suite="$deb_source_codename" '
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
      /^[[:space:]]/ { next }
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
    awk -v suite="$deb_source_codename" '
      $1 == "deb" {
        i = 2; signed = ""
        if ($2 ~ /^\[/) {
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

deb_source_shown() {
  local package
  for package in "$@"; do
    apt-cache "${apt_src[@]}" showsrc "$package" 2>/dev/null | grep -q '^Version:' || return 1
  done
}

deb_source_setup() {
  deb_source_shown "$@" && return 0
  [[ -n $deb_source_codename ]] || { echo "Cannot tell the distribution's suite from /etc/os-release" >&2; exit 1; }
  local entries
  entries=$(deb_source_mirror)
  [[ -n $entries ]] || { echo "No apt source for suite '$deb_source_codename' to mirror as deb-src" >&2; exit 1; }
  deb_source_tmp=$(mktemp -d "${TMPDIR:-/tmp}/kvl-apt.XXXXXX")
  mkdir -p "$deb_source_tmp/sources.list.d" "$deb_source_tmp/lists/partial" "$deb_source_tmp/cache/archives/partial"
  printf '%s\n' "$entries" > "$deb_source_tmp/sources.list.d/kvl-deb-src.sources"
  apt_src=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$deb_source_tmp/sources.list.d"
    -o Dir::State::Lists="$deb_source_tmp/lists" -o Dir::Cache="$deb_source_tmp/cache")
  # As root, apt would hand the downloads to its unprivileged user, who
  # cannot reach this private folder.
  [[ $(id -u) -ne 0 ]] || apt_src+=(-o APT::Sandbox::User=root)
  log "reading the deb-src entries for '$deb_source_codename' into a private apt state ($deb_source_tmp)"
  apt-get "${apt_src[@]}" update -qq
  deb_source_shown "$@" || { echo "No source packages $* available" >&2; exit 1; }
}

deb_source_version() {
  apt-cache "${apt_src[@]}" showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -n 1
}

# Builds Debian's source package PACKAGE=VERSION into CACHE/<key> unless that
# entry is complete, and sets cached_prefix to it. The key is a hash of
# "PACKAGE VERSION", the INPUTs and the KEY_INPUTs, one a line; the entry's
# build-info.txt lists the first two. BUILD_STEP SOURCE WORK PREFIX configures,
# builds and installs from the unpacked SOURCE folder, with WORK/build as its
# build folder. An entry counts once its stamp (.complete) exists.
deb_cached_build() {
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
  if ! mkdir -p "$cache" 2>/dev/null || [[ ! -w $cache ]]; then
    "${sudo[@]}" mkdir -p "$cache"
    "${sudo[@]}" chown "$(id -u):$(id -g)" "$cache"
  fi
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
    log "$label built in $((SECONDS - start)) s"
  fi
  flock -u 9
  cached_prefix=$prefix
}
