#!/usr/bin/env bash
# Fuzzes the core with libFuzzer for SECONDS seconds in all (default 120),
# shared evenly by the targets:
#
#   tools/fuzz.sh [SECONDS] [TARGET...]
#
# The targets (tests/fuzz/fuzz_*.cpp): numbers (the numeric core), settings
# (the settings file's reader), file_names (the picture file's and the
# temporary file's names), svg (the SVG writer, read back by an XML parser),
# and any added later; name some to run only those. Builds build-fuzz/ with
# clang (-DKVL_FUZZ=ON: only the core and the fuzz targets, no wxWidgets),
# copies each target's seed inputs (tests/fuzz/corpus/<target>/) into a
# scratch corpus and runs one fuzzing job per target. Ends non-zero on any
# crash, sanitizer report, broken invariant, timeout or out-of-memory; the
# input that caused it is left in the scratch folder, whose path is printed.
# Needs clang and its runtime libraries (Debian/Ubuntu: clang, libclang-rt-dev)
# and expat (libexpat1-dev); installs nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-120}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: tools/fuzz.sh [SECONDS] [TARGET...]   (SECONDS in all, a whole number, default 120)" >&2
  exit 2
fi
shift || true

for tool in clang clang++ cmake; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "fuzz.sh: $tool not found (install clang and libclang-rt-dev, and cmake)" >&2
    exit 2
  fi
done

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKVL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target kvl_fuzz_all -j"$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in build-fuzz/tests/fuzz/kvl_fuzz_*; do
    [ -x "$program" ] && [ -f "$program" ] && targets+=("${program##*/kvl_fuzz_}")
  done
fi
each=$(( seconds / ${#targets[@]} ))
[ "$each" -ge 1 ] || each=1

work="$(mktemp -d "${TMPDIR:-/tmp}/kvl-fuzz.XXXXXX")"
echo "fuzzing ${targets[*]} for ${each} s each; scratch folder: $work"
status=0
summaries=()
for target in "${targets[@]}"; do
  fuzzer="$PWD/build-fuzz/tests/fuzz/kvl_fuzz_$target"
  if [ ! -x "$fuzzer" ]; then
    echo "fuzz.sh: no fuzz target $target" >&2
    exit 2
  fi
  dir="$work/$target"
  mkdir -p "$dir/corpus" "$dir/artifacts"
  if [ -d "tests/fuzz/corpus/$target" ]; then
    cp "tests/fuzz/corpus/$target"/* "$dir/corpus/" 2>/dev/null || true
  fi
  log="$dir/fuzz.log"
  result=0
  (
    cd "$dir"
    "$fuzzer" corpus -artifact_prefix="$dir/artifacts/" \
      -max_total_time="$each" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -max_len=4096 -entropic_scale_per_exec_time=1 \
      >"$log" 2>&1
  ) || result=$?

  echo "--- $target"
  tail -n 12 "$log"

  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$' || true)"
  final="$(grep -E '^#[0-9]+[[:space:]]+(DONE|pulse|NEW|REDUCE|INITED)' "$log" | tail -n 1 || true)"
  cov="$(grep -o 'cov: [0-9]*' <<<"$final" | grep -o '[0-9]*' || true)"
  ft="$(grep -o 'ft: [0-9]*' <<<"$final" | grep -o '[0-9]*' || true)"
  corpus="$(find "$dir/corpus" -type f | wc -l)"
  artifacts="$(find "$dir/artifacts" -type f | wc -l)"

  if grep -qE 'ERROR: (AddressSanitizer|libFuzzer|LeakSanitizer)|runtime error:|invariant failed|SUMMARY: ' "$log"; then
    [ "$result" -ne 0 ] || result=1
  fi
  if [ "$artifacts" -gt 0 ]; then
    [ "$result" -ne 0 ] || result=1
    echo "fuzz.sh: reproducers of $target:" >&2
    find "$dir/artifacts" -type f >&2
  fi
  [ "$result" -eq 0 ] || status=1
  summaries+=("fuzz summary: target=${target} status=${result} seconds=${each} executions=${execs:-?} cov=${cov:-?} ft=${ft:-?} corpus=${corpus} files")
done
printf '%s\n' "${summaries[@]}"
echo "(scratch: $work)"
exit "$status"
