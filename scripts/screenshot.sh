#!/usr/bin/env bash
# Starts Korvanta under Xvfb and saves a screenshot of the screen: scripts/screenshot.sh [out.png]
# Needs a build in build/ (scripts/run.sh or scripts/test.sh make one). The picture is the
# window itself, menu bar and client area, found by its title (without a window manager it has
# no frame).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v import >/dev/null && command -v xdotool >/dev/null || scripts/setup.sh imagemagick xdotool
out=${1:-docs/korvanta.png}
xvfb-run -a -s "-screen 0 900x720x24 -dpi 96" bash -c '
  ./build/korvanta &
  pid=$!
  sleep "${KORVANTA_SHOT_DELAY:-2}"
  import -window "$(xdotool search --name "^Korvanta\$" | head -n 1)" "$0"
  kill $pid' "$out"
echo "saved $out"
