#!/usr/bin/env bash
# Extracts the program's texts into po/kvl-disperze.pot and merges them into
# every catalogue po/*.po; new texts come in untranslated, texts that are gone
# are marked obsolete (#~). Translate, remove the obsolete entries, and the
# test translations_complete passes again.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck disable=SC2046
xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=TRANSLATABLE --keyword=TRANSLATABLE_PLURAL:1,2 --keyword=Tr \
  --add-comments=TRANSLATORS: --package-name=kvl-disperze --no-wrap --sort-by-file \
  -o po/kvl-disperze.pot $(ls app/*.cpp gui/*.cpp model/*.cpp plot/*.cpp)
for po in po/*.po; do
  msgmerge --quiet --update --backup=none --no-fuzzy-matching --no-wrap "$po" po/kvl-disperze.pot
done
