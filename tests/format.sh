#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of it.
set -u
root=${1:?source root}
cd "$root" || exit 2
if ! command -v clang-format >/dev/null 2>&1; then
  echo "format: clang-format is not installed" >&2
  exit 1
fi
mapfile -t files < <(find platform framework rides graphs entry app printing install resources \
  tools cmake tests bench \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort)
clang-format --dry-run -Werror "${files[@]}" || exit 1
echo "format: ${#files[@]} files as clang-format makes them"
