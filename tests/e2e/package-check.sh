#!/usr/bin/env bash
# cpack -G DEB makes a Debian package of the program and its desktop files, whose dependencies
# dpkg-shlibdeps found, and the program runs from the unpacked tree.
# Usage: package-check.sh BUILD-DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack" 2>&1; then
  cat "$work/cpack"
  echo "FAIL: cpack -G DEB"
  exit 1
fi
debs=("$work"/out/ravelin_1.0.0.1_*.deb)
[ -f "${debs[0]}" ] || { ls "$work/out"; echo "FAIL: no ravelin_1.0.0.1_<arch>.deb"; exit 1; }
deb=${debs[0]}

id=org.ravelin.Ravelin
dpkg-deb -c "$deb" | awk '{ print $NF }' >"$work/files" || fail "dpkg-deb -c"
expected=(./usr/bin/Ravelin
          ./usr/share/applications/$id.desktop
          ./usr/share/metainfo/$id.metainfo.xml
          ./usr/share/icons/hicolor/scalable/apps/$id.svg
          ./usr/share/man/man1/Ravelin.1.gz
          ./usr/share/doc/ravelin/guide.html
          ./usr/share/doc/ravelin/LICENSE)
for size in 16 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x$size/apps/$id.png")
done
for file in "${expected[@]}"; do
  grep -qxF "$file" "$work/files" || fail "the package lacks $file"
done

dpkg-deb -I "$deb" >"$work/info" || fail "dpkg-deb -I"
field() { sed -n "s/^ $1: //p" "$work/info"; }
[ "$(field Package)" = ravelin ] || fail "Package: $(field Package)"
[ "$(field Version)" = 1.0.0.1 ] || fail "Version: $(field Version)"
[ "$(field Section)" = electronics ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libc6; do
  [[ ", $depends," == *", $library "* ]] || fail "Depends lacks $library: $depends"
done

# --version needs no display: the unpacked program answers with none.
dpkg-deb -x "$deb" "$work/tree" || fail "dpkg-deb -x"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/tree/usr/bin/Ravelin" --version 2>&1)
rc=$?
[ "$rc" -eq 0 ] || fail "Ravelin --version from the package: exit $rc"
[ "$(head -n 1 <<<"$version")" = "Ravelin 1.0.0.1" ] ||
  fail "Ravelin --version from the package said: $(head -n 1 <<<"$version")"

[ "$failures" -eq 0 ] && echo "$(basename "$deb"): $(wc -l <"$work/files") entries; Depends: $depends"
[ "$failures" -eq 0 ]
