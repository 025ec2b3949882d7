#!/usr/bin/env bash
# Fuzzes the numeric core with libFuzzer for SECONDS seconds (default 60).
#
#   tools/fuzz.sh [SECONDS]
#
# Builds build-fuzz/ with clang (-DKVL_FUZZ=ON: only the core and the fuzz
# target, no wxWidgets), copies the seed inputs of tests/fuzz/corpus into a
# scratch corpus and runs one fuzzing job. Ends non-zero on any crash,
# sanitizer report, broken invariant, timeout or out-of-memory; the input
# that caused it is left in the scratch folder, whose path is printed.
# libFuzzer draws its mutations from KVL_TEST_SEED, else from a fixed seed
# (printed); with as many executions, the same seed makes the same inputs.
# Needs clang and its runtime libraries (Debian/Ubuntu: clang, libclang-rt-dev);
# installs nothing. KVL_WERROR=ON makes compiler warnings errors (as in CI).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: tools/fuzz.sh [SECONDS]   (a whole number of seconds, default 60)" >&2
  exit 2
fi

for tool in clang clang++ cmake; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "fuzz.sh: $tool not found (install clang and libclang-rt-dev, and cmake)" >&2
    exit 2
  fi
done

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKVL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKVL_WERROR="${KVL_WERROR:-OFF}" >/dev/null
cmake --build build-fuzz --target kvl_fuzz_numbers -j"$(nproc)"

work="$(mktemp -d "${TMPDIR:-/tmp}/kvl-fuzz.XXXXXX")"
mkdir -p "$work/corpus" "$work/artifacts"
cp tests/fuzz/corpus/* "$work/corpus/"
log="$work/fuzz.log"

seed=${KVL_TEST_SEED:-1}
echo "fuzzing for ${seconds} s, seed ${seed} (KVL_TEST_SEED=${seed} replays it); scratch folder: $work"
status=0
fuzzer="$PWD/build-fuzz/tests/fuzz/kvl_fuzz_numbers"
(
  cd "$work"
  "$fuzzer" corpus -artifact_prefix="$work/artifacts/" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -max_len=1024 -entropic_scale_per_exec_time=1 -seed="$seed" \
    >"$log" 2>&1
) || status=$?

tail -n 20 "$log"

execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$' || true)"
final="$(grep -E '^#[0-9]+[[:space:]]+(DONE|pulse|NEW|REDUCE|INITED)' "$log" | tail -n 1 || true)"
cov="$(grep -o 'cov: [0-9]*' <<<"$final" | grep -o '[0-9]*' || true)"
ft="$(grep -o 'ft: [0-9]*' <<<"$final" | grep -o '[0-9]*' || true)"
corpus="$(find "$work/corpus" -type f | wc -l)"
artifacts="$(find "$work/artifacts" -type f | wc -l)"

if grep -qE 'ERROR: (AddressSanitizer|libFuzzer|LeakSanitizer)|runtime error:|invariant failed|SUMMARY: ' "$log"; then
  [ "$status" -ne 0 ] || status=1
fi
if [ "$artifacts" -gt 0 ]; then
  [ "$status" -ne 0 ] || status=1
  echo "fuzz.sh: reproducers:" >&2
  find "$work/artifacts" -type f >&2
fi

echo "fuzz summary: status=${status} seed=${seed} executions=${execs:-?} cov=${cov:-?} ft=${ft:-?} corpus=${corpus} files (scratch: $work)"
exit "$status"
