#!/usr/bin/env bash
# cmake --install gives what a desktop menu needs: the program, its entry, metainfo and icons.
# Usage: install-check.sh BUILD-DIR
set -uo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: install"; exit 1; }
id=org.ravelin.Ravelin
[ -x "$prefix/bin/Ravelin" ] || fail "bin/Ravelin is missing"
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
for size in 16 32; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
  file "$icon" 2>/dev/null | grep -q "PNG image data, $size x $size" || fail "no $size px icon at $icon"
done
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon"
grep -qx "Exec=Ravelin" "$desktop" || fail "the desktop entry does not start Ravelin"
grep -q '<release version="1.0.0.1"' "$metainfo" || fail "the metainfo does not carry version 1.0.0.1"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null || fail "appstreamcli validate"

[ "$failures" -eq 0 ] && echo "installed for the desktop: entry, metainfo, icons at 16 and 32 px"
[ "$failures" -eq 0 ]
