#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted as .clang-format says, with
# clang-format 14 (the version the code was formatted with; others may break
# lines differently). Lists the files that are not and ends non-zero.
#   tools/check-format.sh         check
#   tools/check-format.sh --fix   reformat them in place
# KVL_CLANG_FORMAT names another clang-format program.
set -euo pipefail
cd "$(dirname "$0")/.."

tool=${KVL_CLANG_FORMAT:-}
if [[ -z $tool ]]; then
  for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null 2>&1; then
      tool=$candidate
      break
    fi
  done
fi
[[ -n $tool ]] || { echo "check-format.sh: clang-format-14 not found (apt-get install clang-format-14)" >&2; exit 2; }

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
[[ ${#files[@]} -gt 0 ]] || { echo "check-format.sh: no C++ files tracked by git" >&2; exit 2; }

if [[ ${1:-} == --fix ]]; then
  "$tool" -i -- "${files[@]}"
  exit 0
fi
if ! "$tool" --dry-run --Werror -- "${files[@]}"; then
  echo "check-format.sh: the files above are not formatted ($("$tool" --version));" \
    "tools/check-format.sh --fix formats them" >&2
  exit 1
fi
echo "formatting: ${#files[@]} files as .clang-format says ($("$tool" --version | grep -o 'version [0-9.]*'))"
