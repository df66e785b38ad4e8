#!/usr/bin/env bash
# Installs what is missing, builds Korvanta and runs every test headless (Qt's offscreen
# platform): once in the release build, once in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh appstream shared-mime-info poppler-utils  # the tests read the worksheet back with pdftotext and pdftoppm
jobs=$(nproc)

scripts/build.sh build
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")

scripts/build.sh build-asan -DKORVANTA_SANITIZE=ON -DKORVANTA_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
   UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j "$jobs")
