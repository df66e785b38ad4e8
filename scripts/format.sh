#!/usr/bin/env bash
# Lays out every C++ source file of the project by .clang-format (needs clang-format):
# scripts/format.sh [--check]   with --check, lists the files that differ and changes nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || scripts/setup.sh clang-format
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench tools fuzz packaging -name '*.cpp' -o -name '*.h')
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run --Werror "${files[@]}"
else
  clang-format -i "${files[@]}"
fi
