#!/usr/bin/env bash
# Makes the pictures of the guide (docs/guide.md) anew: scripts/guide.sh [build-dir]
# Installs what is missing, builds Korvanta (in build/ unless told otherwise) and runs
# tools/picture_guide under Xvfb at 96 dpi, the X11 display the window runs on at the user's desk,
# with the Liberation fonts through fontconfig; pdftoppm (poppler-utils) renders the worksheet
# pages. The pictures replace docs/guide/*.png only when every one of them was made; the same
# program gives the same files on every run.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
scripts/setup.sh poppler-utils
scripts/build.sh "$dir"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime" "$work/pictures"

# Nothing from the caller's desktop settings may change the look: no scaling, no other style,
# font resolution or platform theme.
status=0
env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING -u QT_FONT_DPI \
    -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
  xvfb-run -a -s "-screen 0 900x720x24 -dpi 96" \
    timeout 300 "$dir/tools/picture_guide" "$work/pictures" || status=$?
if [ "$status" -eq 124 ]; then
  echo "guide.sh: picture_guide did not finish within 300 s; docs/guide/ is unchanged" >&2
  exit 1
elif [ "$status" -ne 0 ]; then
  echo "guide.sh: picture_guide failed; docs/guide/ is unchanged" >&2
  exit 1
fi

mkdir -p docs/guide
rm -f docs/guide/*.png
cp "$work"/pictures/*.png docs/guide/
ls docs/guide/*.png
