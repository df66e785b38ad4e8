#!/usr/bin/env bash
# Installs what is missing, builds Korvanta and runs every benchmark in bench/ (offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
for bench in build/bench/bench_*; do
  [ -f "$bench" ] && [ -x "$bench" ] || continue
  echo "== ${bench##*/}"
  QT_QPA_PLATFORM=offscreen "$bench" "$@"
done
