# Sourced by the VM tests: the cached part of the guest's initramfs (busybox, the kernel's
# modules, Xvfb and xdotool, Qt's plugins, fonts and keymaps, and the libraries of all of them),
# rebuilt only when one of its files changes. The caller sets busybox, modules (the kernel's
# module folder), cache, exe (Ravelin, which goes into the other part) and kernel_modules (paths
# under the module folder or its drivers/), and may set extra_modules (FILE=NAME.ko pairs for
# vm/modules). Sets fixed to the archive's path.

qt_plugins=$(dirname "$(find /usr/lib/x86_64-linux-gnu/qt6/plugins /usr/lib/qt6/plugins \
  -name libqxcb.so 2>/dev/null | head -n1)")
qt_plugins=${qt_plugins%/platforms}
[ -d "$qt_plugins/platforms" ] || setup_failed "Qt's xcb platform plugin is missing"
programs=(/usr/bin/Xvfb /usr/bin/xkbcomp /usr/bin/xdotool "$exe"
          "$qt_plugins"/platforms/libqxcb.so "$qt_plugins"/platforms/libqoffscreen.so
          "$qt_plugins"/imageformats/*.so)
trees=(/usr/share/X11/xkb /etc/fonts /usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/liberation2)

libraries() {
  ldd "$@" 2>/dev/null | awk '/=> \// { print $3 } /^\t\/lib/ { print $1 }' | sort -u
}
module_file() { # fs/configfs/configfs or char/ppdev -> its file
  ls "$modules/$1".ko* "$modules/drivers/$1".ko* 2>/dev/null | head -n1
}
# Everything but Ravelin itself, with sizes and times: a change anywhere rebuilds the cached part.
fixed_files() {
  {
    echo "$busybox" /lib64/ld-linux-x86-64.so.2 "${trees[@]}"
    for e in "${extra_modules[@]}"; do echo "${e%=*}"; done
    printf '%s\n' "${programs[@]}" | grep -vx "$exe"
    libraries "${programs[@]}"
    for m in "${kernel_modules[@]}"; do module_file "$m"; done
  } | tr ' ' '\n' | sort -u
}
copy() { # host file -> the same path in the stage
  mkdir -p "$stage$(dirname "$1")"
  cp -L "$1" "$stage$1"
}

fixed_key=$( { fixed_files | xargs stat -L -c '%n %s %Y' 2>&1; } | sha256sum | cut -c1-16)
fixed=$cache/initramfs-fixed-$fixed_key.cpio
if [ ! -s "$fixed" ]; then
  t=$(now)
  stage=$(mktemp -d "$cache/stage.XXXXXX")
  mkdir -p "$stage"/{bin,dev,proc,sys,tmp,run,var/lib/xkb,vm/bin,vm/modules}
  cp "$busybox" "$stage/bin/busybox"
  for applet in $("$busybox" --list); do
    [ -e "$stage/bin/$applet" ] || ln -s busybox "$stage/bin/$applet"
  done
  mknod "$stage/dev/console" c 5 1
  for e in "${extra_modules[@]}"; do cp "${e%=*}" "$stage/vm/modules/${e#*=}"; done
  for m in "${kernel_modules[@]}"; do
    f=$(module_file "$m")
    [ -n "$f" ] || setup_failed "no module $m in $modules"
    name=$(basename "$m").ko
    case "$f" in
      *.ko) cp "$f" "$stage/vm/modules/$name" ;;
      *.ko.xz) xz -dc "$f" > "$stage/vm/modules/$name" ;;
      *.ko.zst) zstd -qdc "$f" > "$stage/vm/modules/$name" ;;
      *.ko.gz) gzip -dc "$f" > "$stage/vm/modules/$name" ;;
    esac
  done
  for f in $(printf '%s\n' "${programs[@]}" | grep -vx "$exe") $(libraries "${programs[@]}") \
           /lib64/ld-linux-x86-64.so.2; do
    copy "$f"
  done
  for d in "${trees[@]}"; do
    [ -d "$d" ] || continue
    mkdir -p "$stage$(dirname "$d")"
    cp -a "$d" "$stage$(dirname "$d")/"
  done
  # Uncompressed: unpacking a compressed archive under TCG would cost seconds of every boot.
  (cd "$stage" && find . | LC_ALL=C sort | cpio -o -H newc --quiet -R 0:0) > "$fixed.part" &&
    mv "$fixed.part" "$fixed"
  rm -rf "$stage"
  rm -f $(ls "$cache"/initramfs-fixed-*.cpio | grep -vx "$fixed")
  [ -s "$fixed" ] || setup_failed "could not build the initramfs"
  echo "vm: built the initramfs's fixed part ($(( $(stat -c %s "$fixed") / 1048576 )) MiB) in $(seconds "$t" "$(now)") s"
fi
