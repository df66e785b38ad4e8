#!/usr/bin/env bash
# Installs what is missing, builds Korvanta and runs every benchmark in bench/ (offscreen, on a
# screen large enough that the window opens at its natural size, not zoomed down to fit).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
for bench in build/bench/bench_*; do
  [ -f "$bench" ] && [ -x "$bench" ] || continue
  echo "== ${bench##*/}"
  QT_QPA_PLATFORM="offscreen:configfile=$PWD/tests/screens/large.json" "$bench" "$@"
done
