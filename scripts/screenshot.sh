#!/usr/bin/env bash
# Starts Korvanta under Xvfb and saves a screenshot of the screen: scripts/screenshot.sh [out.png]
# Needs a build in build/ (scripts/run.sh or scripts/test.sh make one).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/korvanta.png}
xvfb-run -a -s "-screen 0 900x720x24 -dpi 96" bash -c '
  ./build/korvanta &
  pid=$!
  sleep "${KORVANTA_SHOT_DELAY:-2}"
  import -window root "$0"
  kill $pid' "$out"
echo "saved $out"
