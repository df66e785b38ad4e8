#!/usr/bin/env bash
# The installation's refresh of the desktop's databases:  test_install.sh BUILD_DIR SCRATCH_DIR
# `cmake --install` into a prefix builds the MIME and desktop databases there, so that the file type
# of task files maps to application/x-korvanta and that type to korvanta.desktop (a double click on
# a task opens it). Installed into a staging folder (DESTDIR, as for a package), it builds neither:
# the system's triggers do that where the package is installed. Skipped (77) without the tools.
set -euo pipefail
build=$1 scratch=$2

if ! command -v update-mime-database >/dev/null || ! command -v update-desktop-database >/dev/null; then
  echo "update-mime-database or update-desktop-database missing (shared-mime-info, desktop-file-utils)"
  exit 77
fi

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch"
prefix=$scratch/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log" >&2
  echo "FAIL: cmake --install into $prefix failed" >&2
  exit 1
fi
[ -f "$prefix/share/mime/mime.cache" ] || fail "no MIME database in $prefix/share/mime"
grep -qx '50:application/x-korvanta:\*\.korvanta' "$prefix/share/mime/globs2" 2>/dev/null ||
  fail "the MIME database does not map *.korvanta to application/x-korvanta"
grep -qx 'application/x-korvanta=korvanta.desktop;' "$prefix/share/applications/mimeinfo.cache" 2>/dev/null ||
  fail "the desktop database does not open application/x-korvanta with korvanta.desktop"

staged=$scratch/staged
if ! DESTDIR=$staged cmake --install "$build" --prefix /usr >"$scratch/staged.log" 2>&1; then
  cat "$scratch/staged.log" >&2
  echo "FAIL: cmake --install with DESTDIR failed" >&2
  exit 1
fi
[ -f "$staged/usr/share/mime/packages/korvanta.xml" ] || fail "the staged installation lacks the file type"
for built in usr/share/mime/mime.cache usr/share/mime/globs2 usr/share/applications/mimeinfo.cache; do
  [ ! -e "$staged/$built" ] || fail "the staged installation holds $built, which the system's triggers build"
done

if [ "$failures" -ne 0 ]; then
  cat "$scratch/install.log" >&2
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install test passed"
