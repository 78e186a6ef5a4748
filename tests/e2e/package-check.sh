#!/usr/bin/env bash
# cpack -G DEB makes a Debian package of the program and its desktop files, whose dependencies
# dpkg-shlibdeps found, that lintian finds nothing wrong with; installed into a scratch root by
# dpkg, it runs under both names, and its removal leaves nothing behind. What cpack runs comes
# with scripts/install-deps run, which says what to run as root where it cannot install.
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
dpkg-deb -c "$deb" | sed 's/ -> .*//' | awk '{ print $NF }' >"$work/files" || fail "dpkg-deb -c"
expected=(./usr/bin/Ravelin
          ./usr/bin/ravelin
          ./usr/share/applications/$id.desktop
          ./usr/share/metainfo/$id.metainfo.xml
          ./usr/share/icons/hicolor/scalable/apps/$id.svg
          ./usr/share/man/man1/ravelin.1.gz
          ./usr/share/man/man1/Ravelin.1.gz
          ./usr/share/doc/ravelin/guide.html
          ./usr/share/doc/ravelin/guide-control-panel.html
          ./usr/share/doc/ravelin/guide-about-box.html
          ./usr/share/doc/ravelin/guide-motor-view.html
          ./usr/share/doc/ravelin/copyright
          ./usr/share/doc/ravelin/changelog.gz
          ./usr/share/doc-base/ravelin
          ./usr/share/ravelin/translations/ravelin_de.qm)
for size in 16 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x$size/apps/$id.png")
done
for file in "${expected[@]}"; do
  grep -qxF "$file" "$work/files" || fail "the package lacks $file"
done
# The cmake install's uninstaller has no place in a package that dpkg removes.
! grep -q "uninstall" "$work/files" || fail "the package carries $(grep uninstall "$work/files")"

dpkg-deb -I "$deb" >"$work/info" || fail "dpkg-deb -I"
field() { sed -n "s/^ $1: //p" "$work/info"; }
[ "$(field Package)" = ravelin ] || fail "Package: $(field Package)"
[ "$(field Version)" = 1.0.0.1 ] || fail "Version: $(field Version)"
[[ ", $(field Recommends)," == *", xdg-utils,"* ]] || fail "Recommends: $(field Recommends) (F1 needs xdg-open)"
[ "$(field Section)" = electronics ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libc6; do
  [[ ", $depends," == *", $library "* ]] || fail "Depends lacks $library: $depends"
done

# Debian's checker: no error and no warning (its informational and pedantic notes are printed).
if command -v lintian >/dev/null; then
  lintian --pedantic --info --display-experimental "$deb" >"$work/lintian" 2>&1
  grep -v "running with root privileges" "$work/lintian"
  ! grep -q "^[EW]: " "$work/lintian" || fail "lintian: $(grep -c '^[EW]: ' "$work/lintian") errors or warnings"
else
  echo "SKIP: lintian is not installed (scripts/install-deps test installs it)"
fi

# Installed by dpkg into a scratch root, as apt install would: --version needs no display, and
# the unpacked program answers with none, under both names. Its removal leaves nothing.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" && touch "$root/var/lib/dpkg/status"
dpkg() { command dpkg --root="$root" --force-not-root --force-depends --log=/dev/null "$@" >>"$work/dpkg" 2>&1; }
dpkg --install "$deb" || { cat "$work/dpkg"; fail "dpkg --install"; }
for command in ravelin Ravelin; do
  version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG=C "$root/usr/bin/$command" --version 2>&1)
  rc=$?
  [ "$rc" -eq 0 ] || fail "$command --version from the package: exit $rc"
  [ "$(head -n 1 <<<"$version")" = "Ravelin 1.0.0.1" ] ||
    fail "$command --version from the package said: $(head -n 1 <<<"$version")"
done
dpkg --remove ravelin || { cat "$work/dpkg"; fail "dpkg --remove"; }
left=$(find "$root" -path "$root/var" -prune -o ! -type d -print; find "$root" -depth -type d -name 'ravelin*')
[ -z "$left" ] || fail "left after the removal: $left"

# The README's .deb step follows make run alone: what cpack runs comes with install-deps run.
deps=$(dirname "$0")/../../scripts/install-deps
run_packages=$("$deps" --list run) || fail "install-deps --list run"
for tool in file dpkg-shlibdeps; do
  package=$(command dpkg -S "*/bin/$tool" 2>/dev/null | sed -n '1s/: .*//p')
  grep -qxF "$package" <<<"$run_packages" ||
    fail "cpack -G DEB runs $tool (package ${package:-unknown}), which install-deps run does not install"
done
# Not root and no sudo: it says what root has to run, and stops. Here nothing counts as installed
# (dpkg's database an empty one), and the PATH has no sudo.
chmod 755 "$work"
mkdir -p "$work/nosudo/bin" "$work/nosudo/dpkg"
touch "$work/nosudo/dpkg/status"
cp "$deps" "$work/nosudo/install-deps"
for tool in bash dpkg-query grep id dirname; do
  ln -s "$(command -v "$tool")" "$work/nosudo/bin/$tool"
done
as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
said=$("${as_user[@]}" env -i PATH="$work/nosudo/bin" DPKG_ADMINDIR="$work/nosudo/dpkg" \
       "$work/nosudo/bin/bash" "$work/nosudo/install-deps" run 2>&1)
rc=$?
[ "$rc" -ne 0 ] || fail "install-deps without root and sudo ended with 0: $said"
grep -q "there is no sudo here. As root (su -), run" <<<"$said" &&
  grep -qxF "  $work/nosudo/install-deps run" <<<"$said" &&
  grep -q "apt-get install --no-install-recommends .*qt6-base-dev.* file" <<<"$said" ||
  fail "install-deps without root and sudo said: $said"

[ "$failures" -eq 0 ] && echo "$(basename "$deb"): $(wc -l <"$work/files") entries; Depends: $depends; installed, run and removed in a scratch root"
[ "$failures" -eq 0 ]
