#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the Debian package of a build as a desktop would take it: every
# file below /usr, the programs, the desktop entry, the icons, the AppStream
# metadata, the man pages, the completion and the readme in it, and each of
# them valid by its own tool.
#   tools/check-linux-package.sh [build folder]     (default build-deb)
# Needs dpkg-deb, desktop-file-validate (desktop-file-utils), appstreamcli
# (appstream), man (man-db); ./dev.sh deb builds the package.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-deb}
id=$(sed -n 's/^#define TARNIX_APP_ID "\(.*\)"$/\1/p' "$build/src/core/version.h")
version=$(sed -n 's/^#define TARNIX_VERSION "\(.*\)"$/\1/p' "$build/src/core/version.h")
debs=("$build"/tarnix_"$version"_*.deb)
[ -f "${debs[0]}" ] || { echo "no tarnix_${version}_*.deb in $build" >&2; exit 1; }
deb=${debs[0]}
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# The files: all below /usr, and every one a desktop needs.
listing=$(dpkg-deb --fsys-tarfile "$deb" | tar -t)
outside=$(grep -v -e '^\./$' -e '^\./usr/' <<<"$listing" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
expected=(
  usr/bin/Tarnix
  usr/bin/tarnix-cli
  "usr/share/applications/$id.desktop"
  "usr/share/metainfo/$id.metainfo.xml"
  "usr/share/icons/hicolor/scalable/apps/$id.svg"
  usr/share/man/man1/Tarnix.1
  usr/share/man/man1/tarnix-cli.1
  usr/share/bash-completion/completions/tarnix-cli
  usr/share/doc/tarnix/README.txt
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
  grep -qxF "./$file" <<<"$listing" || fail "missing from the package: /$file"
done

# Each file by its own tool, as unpacked from the package.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
desktop="$root/usr/share/applications/$id.desktop"
echo "-- desktop-file-validate $id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
for key in Icon StartupWMClass; do
  [ "$(sed -n "s/^$key=//p" "$desktop")" = "$id" ] || fail "the entry's $key is not $id"
done
exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$exec" ] || fail "the entry's Exec=$exec is no program of the package"
echo "-- appstreamcli validate --no-net $id.metainfo.xml"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
  "$root/usr/share/metainfo/$id.metainfo.xml" || fail "the metadata does not launch $id.desktop"
grep -qF "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metadata has no release $version"
for page in Tarnix.1 tarnix-cli.1; do
  echo "-- man --warnings $page"
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$root/usr/share/man/man1/$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man --warnings $page: $warnings"
done
echo "-- bash -n tarnix-cli completion"
bash -n "$root/usr/share/bash-completion/completions/tarnix-cli" || fail "the completion"
for program in Tarnix tarnix-cli; do
  "$root/usr/bin/$program" --version | grep -qx "$program.* $version" ||
    fail "$program --version does not say $version"
done

if [ "$failed" -ne 0 ]; then
  echo "$deb: the checks failed" >&2
  exit 1
fi
echo "$deb: $(wc -l <<<"$listing") entries, all below /usr; entry, metadata and man pages valid"
