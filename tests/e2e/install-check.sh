#!/usr/bin/env bash
# cmake --install gives what a desktop and a software centre need: the program under both its
# names, its entry, metainfo and icons, the manual page, the user's guide and the translations;
# AppStream's compose keeps Ravelin; the installed program runs, and the uninstaller the install
# left removes all of it and the empty folders the install made, no other, even after a staged
# install (what cpack does) from the same build or a second install; no doc-base entry outside /usr.
# Usage: install-check.sh BUILD-DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/root/usr
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Folders there before: one empty, one with another program's file. The uninstaller leaves both.
mkdir -p "$prefix/share/applications" "$prefix/share/doc/other"
echo other >"$prefix/share/doc/other/README"
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: install"; exit 1; }
id=org.ravelin.Ravelin
[ -x "$prefix/bin/Ravelin" ] || fail "bin/Ravelin is missing"
[ "$(readlink "$prefix/bin/ravelin")" = Ravelin ] || fail "bin/ravelin is not a link to Ravelin"
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
for size in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
  file "$icon" 2>/dev/null | grep -q "PNG image data, $size x $size" || fail "no $size px icon at $icon"
done
file "$prefix/share/icons/hicolor/scalable/apps/$id.svg" 2>/dev/null | grep -q "SVG" ||
  fail "no scalable icon"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon"
grep -qx "Exec=ravelin" "$desktop" || fail "the desktop entry does not start ravelin"
grep -q '<release version="1.0.0.1"' "$metainfo" || fail "the metainfo does not carry version 1.0.0.1"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo has no licence"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/validate" 2>&1 ||
  { cat "$work/validate"; fail "appstreamcli validate"; }
# Only addresses that exist, or none: here none.
! grep -q "https\?://" "$metainfo" || fail "the metainfo names a web address: $(grep -o 'https\?://[^<]*' "$metainfo")"
grep -q '<summary xml:lang="de">' "$metainfo" || fail "the metainfo has no German summary"
grep -q '^Comment\[de\]=' "$desktop" || fail "the desktop entry has no German comment"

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

# The remote interface where D-Bus tools look for it, well-formed.
interface_xml=$prefix/share/dbus-1/interfaces/org.ravelin.Motor1.xml
[ -f "$interface_xml" ] || fail "the remote interface is not installed at $interface_xml"
python3 -c 'import sys, xml.etree.ElementTree as ET; ET.parse(sys.argv[1])' "$interface_xml" 2>/dev/null ||
  fail "the installed remote interface is not well-formed XML"

# The manual page under both names, without a warning from the formatter, with what a manual
# page is expected to tell.
man_page=$prefix/share/man/man1/ravelin.1.gz
[ "$(readlink "$prefix/share/man/man1/Ravelin.1.gz")" = ravelin.1.gz ] || fail "man Ravelin finds no page"
if [ -f "$man_page" ]; then
  zcat "$man_page" >"$work/man"
  grep -q '^\.TH RAVELIN 1 .*"Ravelin 1.0.0.1"' "$work/man" || fail "the manual page does not carry version 1.0.0.1"
  for told in '\-\-port' '\-h' '\-\-help' '\-v' '\-\-version' '.SH ENVIRONMENT' '.B DISPLAY' \
              '.B WAYLAND_DISPLAY' '.B QT_QPA_PLATFORM' '.B QT_SCALE_FACTOR' '\-platform' '.SH FILES' \
              '/dev/parportN' '/proc/sys/dev/parport' '.SH EXIT STATUS' '\-\-remote' '\-\-call' \
              'org.ravelin.Motor1' 'busctl'; do
    grep -qF -- "$told" "$work/man" || fail "the manual page does not tell $told"
  done
  sed -n '/^\.SH SYNOPSIS/,/^\.SH/p' "$work/man" | grep -q '^\.BR \\-h | \\-\\-help' ||
    fail "the synopsis lacks -h"
  see_also=$(sed -n '/^\.SH SEE ALSO/,/^\.SH/p' "$work/man" | sed -n 's/^\.BR [^ ]* (\([0-9]\)).*/\1/p' | tr -d '\n')
  [ "$see_also" = "$(fold -w1 <<<"$see_also" | sort | tr -d '\n')" ] || fail "SEE ALSO is not ordered by section: $see_also"
  warnings=$(groff -man -ww -z "$work/man" 2>&1)
  [ -z "$warnings" ] || fail "the manual page: $warnings"
else
  fail "no manual page at $man_page"
fi

# F1 looks for the guide at ../share/doc/ravelin from the program; the pictures it shows lie beside it.
guide=$prefix/bin/../share/doc/ravelin/guide.html
[ -f "$guide" ] || fail "no user's guide at $guide"
# F1 opens a section's own page beside it, which sends the browser on to the section.
for anchor in control-panel about-box motor-view; do
  grep -q "id=\"$anchor\"" "$guide" 2>/dev/null || fail "the guide has no section #$anchor"
  grep -qF "url=guide.html#$anchor\"" "$(dirname "$guide")/guide-$anchor.html" 2>/dev/null ||
    fail "no page guide-$anchor.html that leads to the section #$anchor"
done
for image in $(grep -o 'src="[^"]*"' "$guide" 2>/dev/null | sed 's/^src="//; s/"$//'); do
  [ -f "$(dirname "$guide")/$image" ] || fail "the guide shows $image, which is not installed"
done
grep -q '^License: Expat$' "$prefix/share/doc/ravelin/copyright" 2>/dev/null || fail "no copyright file in Debian form"
! grep -qi "README" "$guide" || fail "the guide sends the user to the README"
for language in de; do
  [ -s "$prefix/share/ravelin/translations/ravelin_$language.qm" ] || fail "no $language translation installed"
done

# The installed program runs under both names, in English and in German.
version=$(LANG=C "$prefix/bin/ravelin" --version 2>&1 | head -n 1)
[ "$version" = "Ravelin 1.0.0.1" ] || fail "ravelin --version said: $version"
# The language as gettext reads it: the first of LC_ALL, LC_MESSAGES and LANG that is set, and
# LANGUAGE only when that is not C.
while read -r german lc_all lc_messages lang language; do
  for name in lc_all lc_messages lang language; do
    [ "${!name}" = - ] && printf -v "$name" ''   # "-": not set
  done
  help=$(env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE ${lc_all:+LC_ALL=$lc_all} \
         ${lc_messages:+LC_MESSAGES=$lc_messages} ${lang:+LANG=$lang} ${language:+LANGUAGE=$language} \
         "$prefix/bin/Ravelin" --help 2>&1 | sed -n 4,5p)
  case $german in
    yes) grep -q "diese Hilfe anzeigen und beenden" <<<"$help" ;;
    no) grep -q "display this help and exit" <<<"$help" ;;
  esac || fail "LC_ALL=$lc_all LC_MESSAGES=$lc_messages LANG=$lang LANGUAGE=$language: --help said $help"
done <<'ROWS'
yes - - de_DE.UTF-8 -
yes - de_DE.UTF-8 C -
yes - - en_US.UTF-8 de
no - - C -
no - - C.UTF-8 de
no - - en_US.UTF-8 -
no C - de_DE.UTF-8 -
no - C de_DE.UTF-8 de
no - - - -
ROWS

# doc-base reads no entry under this prefix (only /usr/share/doc-base): none is installed.
[ ! -e "$prefix/share/doc-base" ] || fail "a doc-base entry under $prefix, where doc-base reads none"

# What cpack does (an install into a staging folder) leaves the uninstaller alone; installed
# again, the folders the first install made are still the install's. The uninstaller removes
# every file of the install and the folders it made once they are empty; a folder it made that
# now holds another file stays, and so does every folder that was there before.
DESTDIR=$work/stage cmake --install "$build" >/dev/null || fail "a staged install"
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "the install again"
echo other >"$prefix/share/icons/hicolor/64x64/apps/other.png"
uninstaller=$prefix/share/ravelin/uninstall.cmake
grep -qF "$prefix/bin/Ravelin" "$uninstaller" 2>/dev/null || fail "the uninstaller does not list the install's files"
cmake -P "$uninstaller" >"$work/uninstall" 2>&1 || { cat "$work/uninstall"; fail "the uninstaller"; }
left=$(cd "$work/root" && find . | sort)
expected=$(sort <<'LEFT'
.
./usr
./usr/share
./usr/share/applications
./usr/share/doc
./usr/share/doc/other
./usr/share/doc/other/README
./usr/share/icons
./usr/share/icons/hicolor
./usr/share/icons/hicolor/64x64
./usr/share/icons/hicolor/64x64/apps
./usr/share/icons/hicolor/64x64/apps/other.png
LEFT
)
[ "$left" = "$expected" ] ||
  fail "after the uninstall, not just what was there before and the other file: $(diff <(echo "$expected") <(echo "$left") | grep '^[<>]' | tr '\n' ' ')"

[ "$failures" -eq 0 ] && echo "installed: both names, entry, metainfo, icons 16 to 256 px and scalable, manual page, guide and its section pages, translations; compose keeps $id; ravelin runs; the uninstaller removes all of it and the folders it made, and no other"
[ "$failures" -eq 0 ]
