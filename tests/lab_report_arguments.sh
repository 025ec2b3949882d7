#!/usr/bin/env bash
# kvl-lab-report's arguments: each bad one refused (exit status 2, a message
# on stderr naming it, nothing on stdout); good ones answered with JSON that
# holds the settings as clamped. In the C locale and a Czech one alike.
#   lab_report_arguments.sh KVL_LAB_REPORT
set -uo pipefail
report=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/lab_report.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# argument | what stderr must name
bad=(
  "rate=abc|rate"
  "rate=|rate"
  "rate=1,5|rate"
  "rate=nan|rate"
  "rate=inf|rate"
  "rate=1e999|rate"
  "rate= 10|rate"
  "pattern=prbs31|pattern"
  "bits=101|bits"
  "bits=10102010|bits"
  "fibre=G652|fibre"
  "glass=6|glass"
  "colour=red|colour"
  "length|length"
  "=5|\"\""
  $'code=nrz\x01|code'
)
for entry in "${bad[@]}"; do
  argument=${entry%|*}
  named=${entry##*|}
  for locale in C cs_CZ.UTF-8; do
    LC_ALL=$locale "$report" lambda=1310 "$argument" >"$scratch/out" 2>"$scratch/err"
    status=$?
    [[ $status -eq 2 ]] || fail "$argument ($locale): exit status $status, not 2"
    [[ -s "$scratch/out" ]] && fail "$argument ($locale): printed on stdout"
    grep -qF -- "$named" "$scratch/err" || fail "$argument ($locale): stderr does not name $named: $(cat "$scratch/err")"
  done
done

# argument | a text the JSON must hold
good=(
  "rate=1000|\"rate\": 100,"
  "rate=0.001|\"rate\": 0.1,"
  "length=-5|\"length\": 0,"
  "chirp=-1e3|\"chirp\": -5,"
  "lambda=1310.5|\"lambda\": 1310.5,"
  "pattern=bits|\"pattern\": \"bits\""
  "bits=11110000111100001111000011110000|\"bits\": \"11110000111100001111000011110000\""
  "fibre=glass|\"fibre\": \"glass\""
)
for entry in "${good[@]}"; do
  argument=${entry%|*}
  wanted=${entry#*|}
  for locale in C cs_CZ.UTF-8; do
    if ! LC_ALL=$locale "$report" "$argument" >"$scratch/out" 2>"$scratch/err"; then
      fail "$argument ($locale): refused: $(cat "$scratch/err")"
      continue
    fi
    [[ -s "$scratch/err" ]] && fail "$argument ($locale): wrote on stderr"
    grep -qF -- "$wanted" "$scratch/out" || fail "$argument ($locale): no $wanted in $(head -c 400 "$scratch/out")"
    /usr/bin/python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$scratch/out" ||
      fail "$argument ($locale): not JSON"
  done
done
[[ $failures -eq 0 ]] && echo "kvl-lab-report's arguments: all as expected"
exit $((failures > 0))
