#!/usr/bin/env bash
# Installs what is missing, builds the program (and nothing else: no tests, no benchmarks) and
# starts it; a task file named after it is opened at start.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
KORVANTA_TARGETS=korvanta scripts/build.sh build
exec ./build/korvanta "$@"
