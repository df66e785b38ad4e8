#!/usr/bin/env bash
# Installs what is missing, builds Korvanta in build/ and makes its Debian package there with
# cpack; prints the package's path and how to install it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
rm -f build/korvanta_*.deb
(cd build && cpack -G DEB)
debs=("$PWD"/build/korvanta_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "cpack made no single korvanta_*.deb in build/" >&2
  exit 1
fi
echo
echo "Debian package: ${debs[0]}"
echo "Install it (as root or with sudo) with:"
echo "    apt-get install ${debs[0]}"
echo "Remove it with:"
echo "    apt-get remove korvanta"
