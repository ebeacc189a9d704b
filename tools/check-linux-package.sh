#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the Debian packages of a build as a distribution and a desktop would
# take them:
#   - lintian --pedantic on each (any error or warning fails; info is shown);
#   - each package's file list, exactly: tarnix-cli the command line, its man
#     page, its completion; tarnix the window, its man page, desktop entry,
#     icons and AppStream metadata; each its readme, copyright and
#     changelog.gz; all below /usr;
#   - the control fields: Section utils, tarnix-cli depending on no Qt,
#     tarnix on Qt Widgets but on no Qt SVG (its pictures are built in);
#   - the programs hardened (PIE, BIND_NOW) and stripped of .comment, with
#     their build id; the man pages and changelogs compressed without a name
#     or time (gzip -9n); the copyright machine-readable;
#   - the desktop entry, the metadata, the man pages and the completion, each
#     by its own tool, and both programs' --version;
#   - the source archive holding no build folder and no .git, and
#     SHA256SUMS matching every package beside it.
#   tools/check-linux-package.sh [build folder]     (default build-deb)
# Needs lintian, dpkg-deb, readelf (binutils), desktop-file-validate
# (desktop-file-utils), appstreamcli (appstream), man (man-db); ./dev.sh deb
# builds the packages.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-deb}
id=$(sed -n 's/^#define TARNIX_APP_ID "\(.*\)"$/\1/p' "$build/src/core/version.h")
version=$(sed -n 's/^#define TARNIX_VERSION "\(.*\)"$/\1/p' "$build/src/core/version.h")
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# The one .deb of PACKAGE in the build folder.
deb_of() {
  local debs=("$build/$1_${version}"_*.deb)
  [ -f "${debs[0]}" ] || { echo "no $1_${version}_*.deb in $build" >&2; exit 1; }
  echo "${debs[0]}"
}
cli_deb=$(deb_of tarnix-cli)
window_deb=$(deb_of tarnix)

# The files each package must hold, and nothing else.
expected_files() {
  local package=$1
  echo "usr/share/doc/$package/README.txt"
  echo "usr/share/doc/$package/changelog.gz"
  echo "usr/share/doc/$package/copyright"
  if [ "$package" = tarnix-cli ]; then
    echo usr/bin/tarnix-cli
    echo usr/share/bash-completion/completions/tarnix-cli
    echo usr/share/man/man1/tarnix-cli.1.gz
  else
    echo usr/bin/tarnix
    echo "usr/share/applications/$id.desktop"
    for size in 16 22 24 32 48 64 128 256; do
      echo "usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
    echo "usr/share/icons/hicolor/scalable/apps/$id.svg"
    echo usr/share/man/man1/tarnix.1.gz
    echo "usr/share/metainfo/$id.metainfo.xml"
  fi
}

# A gzip file made by gzip -n: no file name (flag 0x08) and no time in its header.
check_gzip_n() {
  local file=$1 header
  [ -f "$file" ] || { fail "no $file"; return; }
  gzip -t "$file" || { fail "$file: not gzip"; return; }
  read -r -a header < <(od -An -tu1 -N8 "$file")
  (( (header[3] & 8) == 0 )) || fail "$file: gzip header holds a file name (not gzip -n)"
  [ "${header[4]}${header[5]}${header[6]}${header[7]}" = 0000 ] ||
    fail "$file: gzip header holds a time (not gzip -n)"
}

# lintian, the control fields and the file list of the package in DEB.
check_deb() {
  local deb=$1 package=$2 listing outside files expected missing extra depends
  echo "-- lintian --pedantic"
  lintian --pedantic --display-info --fail-on error,warning "$deb" || fail "lintian $package"

  listing=$(dpkg-deb --fsys-tarfile "$deb" | tar -t)
  outside=$(grep -v -e '^\./$' -e '^\./usr/' <<<"$listing" || true)
  [ -z "$outside" ] || fail "$package: files outside /usr: $outside"
  files=$(grep -v '/$' <<<"$listing" | sed 's|^\./||' | sort)
  expected=$(expected_files "$package" | sort)
  missing=$(comm -13 <(echo "$files") <(echo "$expected"))
  extra=$(comm -23 <(echo "$files") <(echo "$expected"))
  [ -z "$missing" ] || fail "$package: missing: $missing"
  [ -z "$extra" ] || fail "$package: not expected: $extra"

  [ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "$package: Section is not utils"
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "-- Depends: $depends"
  grep -q 'libc6' <<<"$depends" || fail "$package: no libc6 in Depends (dpkg-shlibdeps not run?)"
  if [ "$package" = tarnix-cli ]; then
    ! grep -qi 'qt' <<<"$depends" || fail "tarnix-cli depends on Qt: $depends"
  else
    grep -q 'libqt6widgets6' <<<"$depends" || fail "tarnix does not depend on libqt6widgets6"
    ! grep -qi 'svg' <<<"$depends" || fail "tarnix depends on Qt SVG: $depends"
  fi
}

# The program of PACKAGE unpacked in DIR: hardened, stripped, its version.
check_program() {
  local dir=$1 package=$2 program binary sections name
  program=$(basename "$(expected_files "$package" | grep '^usr/bin/')")
  binary="$dir/usr/bin/$program"
  [ -x "$binary" ] || { fail "$package: no program $binary"; return; }
  echo "-- readelf $program"
  readelf -h "$binary" | grep -q 'Type: *DYN' || fail "$program is no position-independent executable"
  readelf -d "$binary" | grep -q 'BIND_NOW' || fail "$program is not linked with -z now"
  readelf -lW "$binary" | grep -q 'GNU_RELRO' || fail "$program is not linked with -z relro"
  sections=$(readelf -SW "$binary")
  ! grep -qF '.comment' <<<"$sections" || fail "$program keeps its .comment section"
  ! grep -qF '.debug' <<<"$sections" || fail "$program keeps debugging information"
  grep -qF '.note.gnu.build-id' <<<"$sections" || fail "$program lost its build id"
  name=$program
  [ "$program" = tarnix ] && name=Tarnix
  "$binary" --version | grep -qx "$name.* $version" || fail "$program --version does not say $version"
}

# The man page, changelog and copyright of PACKAGE unpacked in DIR.
check_docs() {
  local dir=$1 package=$2 program page copyright warnings
  program=$(basename "$(expected_files "$package" | grep '^usr/bin/')")
  page="$dir/usr/share/man/man1/$program.1.gz"
  check_gzip_n "$page"
  check_gzip_n "$dir/usr/share/doc/$package/changelog.gz"
  zcat "$dir/usr/share/doc/$package/changelog.gz" | head -n 1 | grep -q "^tarnix ($version) " ||
    fail "$package: changelog.gz does not start with version $version"
  copyright="$dir/usr/share/doc/$package/copyright"
  head -n 1 "$copyright" |
    grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "$package: copyright is not machine-readable"
  grep -qx 'Files: \*' "$copyright" || fail "$package: copyright has no Files: * paragraph"
  echo "-- man --warnings $program.1.gz"
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || fail "man --warnings $program.1.gz: $warnings"
}

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
for deb in "$cli_deb" "$window_deb"; do
  package=$(dpkg-deb -f "$deb" Package)
  echo "== $package: $deb ($(stat -c %s "$deb") bytes)"
  check_deb "$deb" "$package"
  dpkg-deb -x "$deb" "$root/$package"
  check_program "$root/$package" "$package"
  check_docs "$root/$package" "$package"
done

echo "-- bash -n tarnix-cli completion"
bash -n "$root/tarnix-cli/usr/share/bash-completion/completions/tarnix-cli" || fail "the completion"

window="$root/tarnix"
desktop="$window/usr/share/applications/$id.desktop"
echo "-- desktop-file-validate $id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
for key in Icon StartupWMClass; do
  [ "$(sed -n "s/^$key=//p" "$desktop")" = "$id" ] || fail "the entry's $key is not $id"
done
exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ "$exec" = tarnix ] && [ -x "$window/usr/bin/$exec" ] ||
  fail "the entry's Exec=$exec is not the package's program tarnix"
metainfo="$window/usr/share/metainfo/$id.metainfo.xml"
echo "-- appstreamcli validate --no-net $id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch $id.desktop"
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metadata has no release $version"
grep -qF "<binary>tarnix</binary>" "$metainfo" || fail "the metadata does not provide tarnix"

source_archive="$build/tarnix-$version.tar.gz"
if [ -f "$source_archive" ]; then
  echo "-- $source_archive"
  entries=$(tar -tzf "$source_archive")
  strays=$(grep -v "^tarnix-$version/" <<<"$entries" || true)
  [ -z "$strays" ] || fail "source archive: outside tarnix-$version/: $strays"
  built=$(grep -E "^tarnix-$version/(build[^/]*|\.git)/" <<<"$entries" || true)
  [ -z "$built" ] || fail "source archive holds build folders or .git: $(head -n 3 <<<"$built")"
  grep -qx "tarnix-$version/CMakeLists.txt" <<<"$entries" || fail "source archive: no CMakeLists.txt"
else
  fail "no source archive $source_archive (cmake --build $build --target source_archive)"
fi
echo "-- sha256sum -c SHA256SUMS"
(cd "$build" && sha256sum -c SHA256SUMS) || fail "SHA256SUMS"
for file in "$cli_deb" "$window_deb" "$source_archive"; do
  grep -q "  $(basename "$file")$" "$build/SHA256SUMS" || fail "SHA256SUMS does not list $file"
done

if [ "$failed" -ne 0 ]; then
  echo "$build: the checks of the packages failed" >&2
  exit 1
fi
echo "$build: tarnix-cli and tarnix lintian-clean, their files as expected and valid"
