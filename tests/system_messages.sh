#!/usr/bin/env bash
# The system's words in the messages of a failed save, as a user meets them:
# runs ExportTest.SystemsWordsReadWholeInEitherLanguage of the GUI tests under
# LANG=C, C.UTF-8, cs_CZ.UTF-8 and en_US.UTF-8, as the caller and as the
# unprivileged user nobody (tests/run_unprivileged.sh; a write-protected file
# stops only such a user), with a full disk and a read-only file system of
# its own: two small tmpfs mounted in a private mount namespace (unshare -m),
# gone with it. Without the right to mount (not root, or no unshare), the
# disks' cases are skipped and the rest runs.
#
#   tests/system_messages.sh GUI_TEST_PROGRAM
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
filter=ExportTest.SystemsWordsReadWholeInEitherLanguage

if [ -z "${KVL_MOUNT_NAMESPACE:-}" ] && [ "$(id -u)" -eq 0 ] &&
  command -v unshare >/dev/null 2>&1 && unshare -m --propagation private true 2>/dev/null; then
  exec env KVL_MOUNT_NAMESPACE=1 unshare -m --propagation private "$0" "$@"
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kvl-system-messages.XXXXXX")
chmod 0755 "$scratch"
mounted=()
cleanup() {
  for dir in "${mounted[@]}"; do umount "$dir" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

if [ -n "${KVL_MOUNT_NAMESPACE:-}" ]; then
  # A disk of 16 KiB: no export of the start settings fits.
  mkdir "$scratch/full" "$scratch/read-only"
  mount -t tmpfs -o size=16k,mode=1777 kvl-full "$scratch/full"
  mounted+=("$scratch/full")
  mount -t tmpfs -o size=64k,mode=0755 kvl-read-only "$scratch/read-only"
  mounted+=("$scratch/read-only")
  mount -o remount,ro "$scratch/read-only"
  export KVL_TEST_FULL_DISK="$scratch/full" KVL_TEST_READ_ONLY_DISK="$scratch/read-only"
else
  echo "no private mount namespace (needs root and unshare): the disks' cases are skipped"
fi

status=0
for lang in C C.UTF-8 cs_CZ.UTF-8 en_US.UTF-8; do
  echo "--- LANG=$lang"
  env -u LC_ALL LANG="$lang" "$program" --gtest_filter="$filter" || status=1
  if [ "$(id -u)" -eq 0 ]; then
    echo "--- LANG=$lang, as nobody"
    result=0
    env -u LC_ALL LANG="$lang" "$here/run_unprivileged.sh" "$program" --gtest_filter="$filter" ||
      result=$?
    if [ "$result" -eq 77 ]; then
      echo "(skipped: the user cannot be switched)"
    elif [ "$result" -ne 0 ]; then
      status=1
    fi
  fi
done
exit "$status"
