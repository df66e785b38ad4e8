#!/usr/bin/env bash
# Configures and builds Korvanta: scripts/build.sh [build-dir] [extra CMake options...]
# Builds every target, or only those named in KORVANTA_TARGETS (e.g. KORVANTA_TARGETS=korvanta).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
targets=()
for target in ${KORVANTA_TARGETS:-}; do
  targets+=(--target "$target")
done
cmake --build "$dir" "${targets[@]}"
