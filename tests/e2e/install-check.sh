#!/usr/bin/env bash
# cmake --install gives what a desktop and a software centre need: the program, its entry,
# metainfo and icons, the manual page and the user's guide; AppStream's compose keeps Ravelin.
# Usage: install-check.sh BUILD-DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/root/usr
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: install"; exit 1; }
id=org.ravelin.Ravelin
[ -x "$prefix/bin/Ravelin" ] || fail "bin/Ravelin is missing"
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
for size in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
  file "$icon" 2>/dev/null | grep -q "PNG image data, $size x $size" || fail "no $size px icon at $icon"
done
file "$prefix/share/icons/hicolor/scalable/apps/$id.svg" 2>/dev/null | grep -q "SVG" ||
  fail "no scalable icon"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon"
grep -qx "Exec=Ravelin" "$desktop" || fail "the desktop entry does not start Ravelin"
grep -q '<release version="1.0.0.1"' "$metainfo" || fail "the metainfo does not carry version 1.0.0.1"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo has no licence"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/validate" 2>&1 ||
  { cat "$work/validate"; fail "appstreamcli validate"; }

# What a software centre's catalogue is built from: the component must survive, with its icons.
if (cd "$work" && appstreamcli compose --no-net --origin ravelin --prefix=/usr \
      --result-root="$work/out" --hints-dir="$work/hints" "$work/root") >"$work/compose" 2>&1; then
  catalog=$work/out/usr/share/swcatalog/xml/ravelin.xml.gz
  zgrep -q "<id>$id</id>" "$catalog" 2>/dev/null || { cat "$work/compose"; fail "compose dropped $id"; }
  for size in 64 128; do
    zgrep -q "<icon type=\"cached\" width=\"$size\" height=\"$size\">$id.png</icon>" "$catalog" 2>/dev/null &&
      [ -f "$work/out/usr/share/swcatalog/icons/ravelin/${size}x$size/$id.png" ] ||
      fail "compose has no $size px icon"
  done
  ! grep -q "icon-not-found\|Run failed" "$work/compose" || { cat "$work/compose"; fail "compose: $(grep -m1 -o 'icon-not-found\|Run failed' "$work/compose")"; }
else
  cat "$work/compose"
  fail "appstreamcli compose"
fi

# The manual page, without a warning from the formatter.
man_page=$prefix/share/man/man1/Ravelin.1.gz
if [ -f "$man_page" ]; then
  zgrep -q '^\.TH RAVELIN 1 .*"Ravelin 1.0.0.1"' "$man_page" || fail "the manual page does not carry version 1.0.0.1"
  for option in '\-\-port' '\-\-help' '\-\-version'; do
    zgrep -qF -- "$option" "$man_page" || fail "the manual page does not tell $option"
  done
  warnings=$(zcat "$man_page" | groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || fail "the manual page: $warnings"
else
  fail "no manual page at $man_page"
fi

# F1 looks for the guide at ../share/doc/ravelin from the program; the pictures it shows lie beside it.
guide=$prefix/bin/../share/doc/ravelin/guide.html
[ -f "$guide" ] || fail "no user's guide at $guide"
for anchor in control-panel about-box motor-view; do
  grep -q "id=\"$anchor\"" "$guide" 2>/dev/null || fail "the guide has no section #$anchor"
done
for image in $(grep -o 'src="[^"]*"' "$guide" 2>/dev/null | sed 's/^src="//; s/"$//'); do
  [ -f "$(dirname "$guide")/$image" ] || fail "the guide shows $image, which is not installed"
done
[ -f "$prefix/share/doc/ravelin/LICENSE" ] || fail "the licence is not installed"

[ "$failures" -eq 0 ] && echo "installed: entry, metainfo, icons 16 to 256 px and scalable, manual page, guide; compose keeps $id"
[ "$failures" -eq 0 ]
