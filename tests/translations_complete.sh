#!/usr/bin/env bash
# Checks a catalogue against the texts of the program's sources: the texts
# are extracted with xgettext (the keywords TRANSLATABLE and Tr), and every
# one must have a translation, none fuzzy, and the catalogue must hold no
# translation of a text the program no longer has.
#   translations_complete.sh SOURCE_DIR PO SCRATCH
# With --self-test first, it checks that this check finds faults: a
# catalogue with a translation taken out and one with a translation too many
# must fail it, the catalogue as it is must pass.
set -u

# extract SOURCE_DIR POT: the program's texts, as a template.
extract() {
  local sources
  sources=$(cd "$1" && ls app/*.cpp gui/*.cpp model/*.cpp plot/*.cpp)
  # shellcheck disable=SC2086
  xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=TRANSLATABLE --keyword=TRANSLATABLE_PLURAL:1,2 --keyword=Tr \
    --add-comments=TRANSLATORS: --package-name=kvl-disperze --no-wrap -D "$1" -o "$2" $sources
}

# messages: the msgids of a catalogue read from stdin, one a line.
messages() { grep '^msgid ' | grep -v '^msgid ""$' | sed 's/^msgid //'; }

# check PO POT SCRATCH: status 0 when the catalogue matches the template.
check() {
  local po=$1 pot=$2 scratch=$3 bad=0 list
  msgfmt --check -o /dev/null "$po" || { echo "FAIL: $po does not compile"; return 1; }
  msgmerge --quiet --no-fuzzy-matching --no-wrap -o "$scratch/merged.po" "$po" "$pot" || return 1
  list=$(msgattrib --no-wrap --untranslated --no-obsolete "$scratch/merged.po" | messages)
  [[ -z "$list" ]] || { echo "FAIL: no translation in $po for:"; echo "$list"; bad=1; }
  list=$(msgattrib --no-wrap --only-fuzzy --no-obsolete "$scratch/merged.po" | messages)
  [[ -z "$list" ]] || { echo "FAIL: fuzzy translations in $po for:"; echo "$list"; bad=1; }
  list=$(msgattrib --no-wrap --only-obsolete "$scratch/merged.po" | sed 's/^#~ //' | messages)
  [[ -z "$list" ]] || { echo "FAIL: $po translates texts the program does not have:"; echo "$list"; bad=1; }
  return $bad
}

self_test=0
if [[ ${1:-} == --self-test ]]; then self_test=1; shift; fi
source_dir=$1 po=$2 scratch=$3
rm -rf "$scratch" && mkdir -p "$scratch"
extract "$source_dir" "$scratch/texts.pot" || { echo "FAIL: xgettext failed"; exit 1; }
count=$(messages <"$scratch/texts.pot" | wc -l)
[[ $count -gt 0 ]] || { echo "FAIL: xgettext found no texts"; exit 1; }

if [[ $self_test -eq 0 ]]; then
  check "$po" "$scratch/texts.pot" "$scratch" || exit 1
  echo "all $count texts translated in $po, none left over"
  exit 0
fi

failures=0
check "$po" "$scratch/texts.pot" "$scratch" >/dev/null || { echo "FAIL: the catalogue itself fails"; failures=$((failures + 1)); }
# The first text of the template, taken out of the catalogue.
first=$(messages <"$scratch/texts.pot" | head -n 1 | sed 's/^"//; s/"$//')
msggrep --invert-match --msgid -F -e "$first" -o "$scratch/missing.po" "$po"
if check "$scratch/missing.po" "$scratch/texts.pot" "$scratch" >/dev/null; then
  echo "FAIL: a catalogue without a translation of \"$first\" passed"; failures=$((failures + 1))
fi
{ cat "$po"; printf '\nmsgid "Text, který program nemá"\nmsgstr "A text the program does not have"\n'; } >"$scratch/extra.po"
if check "$scratch/extra.po" "$scratch/texts.pot" "$scratch" >/dev/null; then
  echo "FAIL: a catalogue with a left-over translation passed"; failures=$((failures + 1))
fi
[[ $failures -eq 0 ]] && echo "the check finds a missing and a left-over translation"
exit $((failures > 0))
