#!/usr/bin/env bash
# The Debian package's test:  test_package.sh BUILD_DIR QUIT_SHIM SCRATCH_DIR VERSION
# Builds the package with cpack from BUILD_DIR into SCRATCH_DIR and checks its control data (name,
# version, the runtime packages it depends on, a package in Depends behind every shared library
# the program loads). Unpacks it and checks its files: nothing but the program, the desktop entry,
# the icon at every size, the file type of task files, the software centres' metadata and the
# copyright file; the desktop entry, the metadata and the file type are validated with the tools
# of freedesktop.org (desktop-file-validate, appstreamcli, update-mime-database). Then starts the unpacked program on Qt's offscreen platform with
# QUIT_SHIM preloaded, which clicks "Beenden" once the window is exposed: the program must show
# its window and end with exit code 0.
set -euo pipefail
build=$1 shim=$2 scratch=$3 version=$4

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch"
if ! (cd "$build" && cpack -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1); then
  cat "$scratch/cpack.log" >&2
  echo "FAIL: cpack could not build the package" >&2
  exit 1
fi
debs=("$scratch"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: cpack should make one .deb in $scratch, found: ${debs[*]}" >&2
  exit 1
fi
deb=${debs[0]}
echo "== $deb"
dpkg-deb -I "$deb"

# --- Control data -------------------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = korvanta ] || fail "Package is '$(field Package)', not korvanta"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not the project's $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "Architecture is '$(field Architecture)', not $(dpkg --print-architecture)"

# The names in Depends, without version constraints; alternatives count as named.
mapfile -t depends < <(field Depends | tr ',|' '\n\n' | sed 's/(.*//; s/[[:space:]]//g' | grep -v '^$')
echo "== Depends names: ${depends[*]}"
names() {
  local name
  for name in "${depends[@]}"; do [ "$name" = "$1" ] && return 0; done
  return 1
}
for package in libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation qt6-translations-l10n; do
  names "$package" || fail "Depends does not name $package: $(field Depends)"
done

# --- Files --------------------------------------------------------------------------------------
root=$scratch/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/bin/korvanta
[ -x "$program" ] || fail "usr/bin/korvanta is missing or not executable"

desktop=$root/usr/share/applications/korvanta.desktop
entry() { sed -n "s/^$1=//p" "$desktop"; }
if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects korvanta.desktop"
  [ "$(entry Type)" = Application ] || fail "the desktop entry's Type is '$(entry Type)'"
  [ "$(entry Name)" = Korvanta ] || fail "the desktop entry's Name is '$(entry Name)'"
  [ "$(entry Terminal)" = false ] || fail "the desktop entry's Terminal is '$(entry Terminal)'"
  for category in Education Math; do
    [[ ";$(entry Categories)" == *";$category;"* ]] ||
      fail "the desktop entry's Categories '$(entry Categories)' do not hold $category"
  done
  exec_word=$(entry Exec)
  exec_word=${exec_word%% *}
  [ "$exec_word" = korvanta ] && [ -x "$root/usr/bin/$exec_word" ] ||
    fail "the desktop entry starts '$(entry Exec)', not the packaged usr/bin/korvanta"
  # A double click on a task file hands the file to the program.
  [ "$(entry Exec)" = "korvanta %f" ] || fail "the desktop entry's Exec is '$(entry Exec)', not 'korvanta %f'"
  [ "$(entry MimeType)" = "application/x-korvanta;" ] ||
    fail "the desktop entry's MimeType is '$(entry MimeType)', not application/x-korvanta;"
else
  fail "usr/share/applications/korvanta.desktop is missing"
fi

icon=$(entry Icon 2>/dev/null || true)
[ "$icon" = korvanta ] || fail "the desktop entry's Icon is '$icon', not korvanta"
metainfo=usr/share/metainfo/io.github.korvanta.Korvanta.metainfo.xml
mime=usr/share/mime/packages/korvanta.xml
copyright=usr/share/doc/korvanta/copyright
expected_files=(usr/bin/korvanta usr/share/applications/korvanta.desktop
                usr/share/icons/hicolor/scalable/apps/korvanta.svg "$metainfo" "$mime" "$copyright")
for size in 16 24 32 48 64 128 256; do
  png=usr/share/icons/hicolor/${size}x${size}/apps/korvanta.png
  expected_files+=("$png")
  kind=$(file -b "$root/$png" 2>&1 || true)
  [[ "$kind" == "PNG image data, $size x $size,"* ]] || fail "$png: $kind"
done
svg=usr/share/icons/hicolor/scalable/apps/korvanta.svg
kind=$(file -b "$root/$svg" 2>&1 || true)
[[ "$kind" == "SVG Scalable Vector Graphics image"* ]] || fail "$svg: $kind"

unexpected=$(comm -13 <(printf '%s\n' "${expected_files[@]}" | sort) \
                      <(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort))
[ -z "$unexpected" ] || fail "the package holds files it should not: $unexpected"
missing=$(comm -23 <(printf '%s\n' "${expected_files[@]}" | sort) \
                   <(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort))
[ -z "$missing" ] || fail "the package lacks files: $missing"

# --- Software centres, file type, licence -------------------------------------------------------
if [ -f "$root/$metainfo" ]; then
  appstreamcli validate --no-net --strict "$root/$metainfo" || fail "appstreamcli rejects $metainfo"
  # It points at the packaged desktop entry, program and file type.
  launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$root/$metainfo")
  [ "$launchable" = korvanta.desktop ] && [ -f "$root/usr/share/applications/$launchable" ] ||
    fail "the metadata launches '$launchable', not the packaged korvanta.desktop"
  grep -q '<binary>korvanta</binary>' "$root/$metainfo" || fail "the metadata does not provide the binary korvanta"
  grep -q '<mediatype>application/x-korvanta</mediatype>' "$root/$metainfo" ||
    fail "the metadata does not provide the media type application/x-korvanta"
  grep -q '<project_license>GPL-3.0-or-later</project_license>' "$root/$metainfo" ||
    fail "the metadata does not name the licence GPL-3.0-or-later"
fi

if [ -f "$root/$mime" ]; then
  # Builds a MIME database from the package's file type alone, as the desktop does after installing.
  mkdir -p "$scratch/mime/packages"
  cp "$root/$mime" "$scratch/mime/packages/"
  if XDG_DATA_HOME="$scratch" XDG_DATA_DIRS="$scratch" update-mime-database "$scratch/mime" >"$scratch/mime.log" 2>&1 && ! grep -q . "$scratch/mime.log"; then
    grep -qx '50:application/x-korvanta:\*\.korvanta' "$scratch/mime/globs2" ||
      fail "the MIME database does not map *.korvanta to application/x-korvanta: $(cat "$scratch/mime/globs2")"
    for comment in '<comment>Korvanta task</comment>' '<comment xml:lang="de">Korvanta-Aufgabe</comment>'; do
      grep -qF "$comment" "$scratch/mime/application/x-korvanta.xml" ||
        fail "the file type lacks the comment $comment"
    done
  else
    fail "update-mime-database rejects $mime: $(cat "$scratch/mime.log")"
  fi
fi

if [ -f "$root/$copyright" ]; then
  [ "$(head -n 1 "$root/$copyright")" = \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "the copyright file is not in the machine-readable format: $(head -n 1 "$root/$copyright")"
  # Every file is under the licence, and the licence's paragraph says where its full text is.
  grep -qx 'Files: \*' "$root/$copyright" || fail "the copyright file has no paragraph for all files"
  [ "$(grep -c '^License: GPL-3+$' "$root/$copyright")" -eq 2 ] ||
    fail "the copyright file does not put the files under GPL-3+ and give that licence's text"
  grep -qF '/usr/share/common-licenses/GPL-3' "$root/$copyright" ||
    fail "the copyright file does not point at /usr/share/common-licenses/GPL-3"
fi

# --- Shared libraries ---------------------------------------------------------------------------
# The program must find its libraries where the system keeps them, not in a build tree...
if readelf -d "$program" | grep -E '\((RPATH|RUNPATH)\)'; then
  fail "the packaged program carries a library search path"
fi
# ...and each of them must come from a package that Depends names.
owner_of() {
  local path
  for path in "$1" "$(readlink -f "$1")" "${1#/usr}" "/usr$1"; do
    dpkg -S "$path" 2>/dev/null | sed -n 's/^\([^:,]*\).*: \/.*/\1/p' | head -n 1 | grep . && return 0
  done
  return 1
}
while read -r soname; do
  path=$(ldd "$program" | awk -v name="$soname" '$1 == name { print $3 }')
  if [ -z "$path" ] || [ ! -e "$path" ]; then
    fail "the program needs $soname, which the loader does not find"
  elif ! owner=$(owner_of "$path"); then
    fail "no installed package owns $path ($soname)"
  elif ! names "$owner"; then
    fail "the program needs $soname from $owner, which Depends does not name"
  fi
done < <(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')

# --- Start and end ------------------------------------------------------------------------------
status=0
# Settings and recovery files in the scratch folder: the test never touches what the user keeps.
LD_PRELOAD=$shim QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
  timeout 120 "$program" \
  >"$scratch/run.out" 2>"$scratch/run.err" || status=$?
echo "== the unpacked program printed:"
cat "$scratch/run.out"
expected_output=$'window: Unbenannt[*] – Korvanta\nclick: Beenden'
if [ "$status" -ne 0 ] || [ "$(cat "$scratch/run.out")" != "$expected_output" ]; then
  fail "the unpacked program ended with exit code $status and printed the above, expected:
$expected_output
its stderr:
$(cat "$scratch/run.err")"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package test passed"
