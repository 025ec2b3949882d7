#!/usr/bin/env bash
# Prints the program's version. It is written in one place, the project()
# line of CMakeLists.txt, which gives it to the build (PROJECT_VERSION: the
# .exe's version information, the packages, the metainfo, the about box);
# the scripts that name files by it read it here.
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project([^)]*[[:space:]]VERSION[[:space:]]\+\([0-9][0-9.]*\)[[:space:])].*/\1/p' CMakeLists.txt)
[[ $version =~ ^[0-9]+(\.[0-9]+)*$ ]] || { echo "version.sh: CMakeLists.txt's project() line gives no version" >&2; exit 1; }
echo "$version"
