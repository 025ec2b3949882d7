#!/usr/bin/env bash
# The generated AppStream metainfo passes appstreamcli's validation (which
# fails on errors and warnings) and every CMake placeholder was filled in.
set -u
metainfo=$1
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate reported problems"

grep -n '@' "$metainfo" && fail "a placeholder was left in the generated file"
for picture in window-sinusoids.png window-binary.png; do
  grep -Eq "<image type=\"source\"[^>]*>https://[^<]+[^/]/$picture</image>" "$metainfo" ||
    fail "no https:// screenshot URL for $picture"
done
grep -Eq '<release version="[0-9]+\.[0-9]+\.[0-9]+" date="2026-12-15"' "$metainfo" ||
  fail "the release entry lacks the project version"

finish "metainfo valid"
