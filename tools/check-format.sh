#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every C++ source of the tree is formatted with the project's
# .clang-format, as clang-format 14 formats it (other versions break lines
# differently, so the check is made with that one version only).
#   tools/check-format.sh          report each file that differs; exit 1 if any
#   tools/check-format.sh --fix    format them in place
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null &&
     "$candidate" --version | grep -q 'version 14\.'; then
    formatter=$candidate
    break
  fi
done
if [ -z "$formatter" ]; then
  echo "check-format: clang-format 14 is not installed; the format is not checked"
  exit 0
fi

mapfile -t sources < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/fixtures/')
if [ "${1:-}" = "--fix" ]; then
  "$formatter" -i "${sources[@]}"
  exit 0
fi
differ=0
for f in "${sources[@]}"; do
  if ! "$formatter" --dry-run --Werror "$f" 2>/dev/null; then
    echo "check-format: $f differs from .clang-format (tools/check-format.sh --fix)"
    differ=1
  fi
done
[ "$differ" -eq 0 ] && echo "check-format: ${#sources[@]} files formatted as .clang-format says"
exit "$differ"
