#!/usr/bin/env bash
# Starts Korvanta under Xvfb and saves a screenshot of the screen: scripts/screenshot.sh [out.png]
# Needs a build in build/ (scripts/run.sh or scripts/test.sh make one). Without a window
# manager the window opens at the top-left corner, so the picture is cut to its client area.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v import >/dev/null || scripts/setup.sh imagemagick
out=${1:-docs/korvanta.png}
xvfb-run -a -s "-screen 0 900x720x24 -dpi 96" bash -c '
  ./build/korvanta &
  pid=$!
  sleep "${KORVANTA_SHOT_DELAY:-2}"
  import -window root -crop 852x666+0+0 +repage "$0"
  kill $pid' "$out"
echo "saved $out"
