#!/usr/bin/env bash
# Installs what Korvanta needs on Debian 12 and is missing: compiler, CMake, Ninja, the Qt 6
# Widgets and SVG development packages, the Liberation fonts, Qt's German texts, Xvfb, and what renders the
# icons and builds and checks the Debian package; openbox, xdotool, ImageMagick and the X11
# utilities for the test that drives the program on a real X desktop; D-Bus, the accessibility bus
# and its Python bindings for the test that reads the manual window as a screen reader does.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libgl-dev fonts-liberation fontconfig qt6-translations-l10n
          xvfb xauth librsvg2-bin dpkg-dev file desktop-file-utils
          openbox xdotool imagemagick x11-utils dbus at-spi2-core python3-pyatspi "$@")

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
