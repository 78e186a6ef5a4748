#!/usr/bin/env bash
# Ravelin on the real GPIO character device of the installed Debian kernel, inside a QEMU virtual
# machine: the kernel's own GPIO simulator (gpio-sim, which Debian does not build) is built as a
# module from Debian's kernel source against the installed kernel's headers, at test time. The
# real program drives four lines of a simulated chip under Xvfb; after each step the guest reads
# back what the kernel says each line carries. Then a line held by another program, the command
# line's refusals, and the cost of one write beside the parallel port's.
# Usage: real-gpio-in-vm.sh PATH-TO-Ravelin CACHE-DIR
# The module, the kernel's source package and the initramfs's fixed part are cached in CACHE-DIR
# (the source package also in ~/.cache/ravelin, where scripts/install-deps puts it).
# Exit status: 0 passed, 1 failed, 77 skipped (not root: the kernel or device nodes out of reach).
set -uo pipefail
readonly skip=77
readonly vm_timeout=${RAVELIN_VM_TIMEOUT:-300}
[ $# -eq 2 ] || { echo "usage: $0 PATH-TO-Ravelin CACHE-DIR" >&2; exit 2; }
exe=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
setup_failed() { echo "FAIL: $*"; exit 1; }
t_begin=$(now)

for tool in qemu-system-x86_64 cpio gcc make Xvfb xkbcomp xdotool dpkg-deb tar; do
  command -v "$tool" >/dev/null || setup_failed "$tool is missing (make test installs it)"
done
busybox=/bin/busybox
file -L "$busybox" 2>/dev/null | grep -q 'statically linked' ||
  setup_failed "no static $busybox (make test installs busybox-static)"
[ -x "$exe" ] || setup_failed "no program at $1"

# The newest kernel in /boot: its headers build the module.
kver=$(ls /boot | sed -n 's/^vmlinuz-//p' | sort -V -r | head -n1)
[ -n "$kver" ] || setup_failed "no kernel in /boot (make test installs linux-image-amd64)"
kernel=/boot/vmlinuz-$kver
modules=/lib/modules/$kver/kernel
[ -r "$kernel" ] || { echo "SKIP: $kernel is not readable by $(id -un) (run as root, as CI does)"; exit $skip; }
nodes=$(mktemp -d)
if ! mknod "$nodes/console" c 5 1 2>/dev/null; then
  rm -rf "$nodes"
  echo "SKIP: $(id -un) cannot make the device nodes of the VM's initramfs (run as root, as CI does)"
  exit $skip
fi
rm -rf "$nodes"
[ -d "/lib/modules/$kver/build" ] ||
  setup_failed "no headers for $kver (make test installs linux-headers-$kver)"
cache=$(mkdir -p "$2" && cd "$2" && pwd) || setup_failed "cannot make the cache directory $2"

# ------------------------------------------------ gpio-sim, from Debian's own source of this kernel
series=$(echo "$kver" | cut -d. -f1-2)
module=$cache/gpio-sim-$kver.ko
if [ ! -s "$module" ]; then
  t=$(now)
  downloads=${XDG_CACHE_HOME:-$HOME/.cache}/ravelin
  deb=$(ls "$downloads"/linux-source-"$series"_*_all.deb "$cache"/linux-source-"$series"_*_all.deb 2>/dev/null | sort -V | tail -n1)
  if [ -z "$deb" ]; then
    (cd "$cache" && apt-get download "linux-source-$series" >/dev/null 2>"$cache/download.err") ||
      setup_failed "could not download linux-source-$series: $(tail -n1 "$cache/download.err")"
    deb=$(ls "$cache"/linux-source-"$series"_*_all.deb | tail -n1)
  fi
  build=$(mktemp -d "$cache/module.XXXXXX")
  # Three GPL-2.0 files of the kernel's, taken out at test time only.
  dpkg-deb --fsys-tarfile "$deb" | tar -x -O "./usr/src/linux-source-$series.tar.xz" |
    tar -xJ -C "$build" --strip-components=3 "linux-source-$series/drivers/gpio/gpio-sim.c" \
      "linux-source-$series/drivers/gpio/gpiolib.h" "linux-source-$series/kernel/irq/irq_sim.c" ||
    setup_failed "gpio-sim's sources are not in $deb"
  find "$build" -mindepth 2 -name '*.[ch]' -exec mv {} "$build"/ \;
  # irq_to_desc() is not exported to modules in 6.1; generic_handle_irq() is, and does the same.
  sed -i 's/handle_simple_irq(irq_to_desc(irqnum));/generic_handle_irq(irqnum);/' "$build/irq_sim.c"
  printf 'obj-m := gpio-sim-oot.o\ngpio-sim-oot-y := gpio-sim.o irq_sim.o\n' > "$build/Kbuild"
  make -s -C "/lib/modules/$kver/build" M="$build" modules >"$cache/module.log" 2>&1 ||
    { tail -n 20 "$cache/module.log"; setup_failed "gpio-sim did not build against $kver"; }
  cp "$build/gpio-sim-oot.ko" "$module"
  rm -rf "$build"
  echo "vm: built gpio-sim for $kver from $(basename "$deb") in $(seconds "$t" "$(now)") s"
fi

# ------------------------------------------------ the initramfs: a cached part and Ravelin's part
qt_plugins=$(dirname "$(find /usr/lib/x86_64-linux-gnu/qt6/plugins /usr/lib/qt6/plugins \
  -name libqxcb.so 2>/dev/null | head -n1)")
qt_plugins=${qt_plugins%/platforms}
[ -d "$qt_plugins/platforms" ] || setup_failed "Qt's xcb platform plugin is missing"
programs=(/usr/bin/Xvfb /usr/bin/xkbcomp /usr/bin/xdotool "$exe"
          "$qt_plugins"/platforms/libqxcb.so "$qt_plugins"/platforms/libqoffscreen.so
          "$qt_plugins"/imageformats/*.so)
trees=(/usr/share/X11/xkb /etc/fonts /usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/liberation2)
kernel_modules=(fs/configfs/configfs parport/parport parport/parport_pc char/ppdev)
libraries() {
  ldd "$@" 2>/dev/null | awk '/=> \// { print $3 } /^\t\/lib/ { print $1 }' | sort -u
}
module_file() { # fs/configfs/configfs -> its file
  ls "$modules/$1".ko* "$modules/drivers/$1".ko* 2>/dev/null | head -n1
}
fixed_files() {
  {
    echo "$busybox" /lib64/ld-linux-x86-64.so.2 "$module" "${trees[@]}"
    printf '%s\n' "${programs[@]}" | grep -vx "$exe"
    libraries "${programs[@]}"
    for m in "${kernel_modules[@]}"; do module_file "$m"; done
  } | tr ' ' '\n' | sort -u
}
copy() {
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
  cp "$module" "$stage/vm/modules/gpio-sim-oot.ko"
  for m in "${kernel_modules[@]}"; do
    f=$(module_file "$m")
    [ -n "$f" ] || setup_failed "no module $m for $kver"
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
  (cd "$stage" && find . | LC_ALL=C sort | cpio -o -H newc --quiet -R 0:0) > "$fixed.part" &&
    mv "$fixed.part" "$fixed"
  rm -rf "$stage"
  rm -f $(ls "$cache"/initramfs-fixed-*.cpio | grep -vx "$fixed")
  [ -s "$fixed" ] || setup_failed "could not build the initramfs"
  echo "vm: built the initramfs's fixed part ($(( $(stat -c %s "$fixed") / 1048576 )) MiB) in $(seconds "$t" "$(now)") s"
fi

if [ ! -x "$cache/gpio-probe" ] || [ "$here/gpio-probe.c" -nt "$cache/gpio-probe" ]; then
  gcc -static -O2 -s -Wall -Wextra -o "$cache/gpio-probe" "$here/gpio-probe.c" ||
    setup_failed "could not build gpio-probe"
fi
stage=$(mktemp -d "$cache/stage.XXXXXX")
mkdir -p "$stage/vm/bin"
cp "$here/gpio-guest-init" "$stage/init"
cp "$exe" "$stage/vm/bin/Ravelin"
cp "$cache/gpio-probe" "$stage/vm/bin/"
(cd "$stage" && find . | LC_ALL=C sort | cpio -o -H newc --quiet -R 0:0) > "$cache/initramfs-ravelin.cpio"
rm -rf "$stage"
cat "$fixed" "$cache/initramfs-ravelin.cpio" > "$cache/initramfs.cpio"
initramfs_mib=$(( $(stat -c %s "$cache/initramfs.cpio") / 1048576 ))

# ------------------------------------------------ the VM
accel=(-accel tcg -cpu max)
if grep -qwE 'vmx|svm' /proc/cpuinfo && [ -r /dev/kvm ] && [ -w /dev/kvm ]; then
  accel=(-accel kvm -cpu host)
fi
run=$cache/run
rm -rf "$run"
mkdir -p "$run"
echo "vm: kernel $kver, ${accel[*]}, initramfs $initramfs_mib MiB, program $exe"
t_vm=$(now)
timeout -k 5 "$vm_timeout" qemu-system-x86_64 "${accel[@]}" -nodefaults -display none -no-reboot \
  -m 1024 -serial stdio -parallel null -kernel "$kernel" -initrd "$cache/initramfs.cpio" \
  -append "console=ttyS0 quiet panic=-1" </dev/null >"$run/console.raw" 2>"$run/qemu.err"
status=$?
t_end=$(now)
tr -d '\r' < "$run/console.raw" > "$run/console.txt"
rm -f "$cache/initramfs.cpio" "$cache/initramfs-ravelin.cpio"

failures=0
if ! grep -q '^@@end' "$run/console.txt"; then
  echo "FAIL: the VM did not finish (status $status, ${vm_timeout} s timeout); its console's end:"
  tail -n 40 "$run/console.txt" | sed 's/^/  | /'
  sed 's/^/  qemu: /' "$run/qemu.err" | tail -n 5
  exit 1
fi
result() { sed -n "s/^@@result $1 //p" "$run/console.txt" | head -n1; }
echo "--- the simulated chip: $(result chip)"
while IFS= read -r line; do
  case "$line" in
    "@@check ok "*) echo "ok: ${line#@@check ok }" ;;
    "@@check FAIL "*) echo "FAIL: ${line#@@check FAIL }"; failures=$((failures + 1)) ;;
    "@@check "*) echo "FAIL: ${line#@@check }"; failures=$((failures + 1)) ;;
    "@@result failed "*) echo "FAIL: ${line#@@result failed }"; failures=$((failures + 1)) ;;
  esac
done < "$run/console.txt"
echo "--- after Ravelin ended: $(result after-exit)"
echo "--- what Ravelin said, as typed in the guest:"
sed -n 's/^@@out /  /p' "$run/console.txt"
echo "--- the cost of one write in the guest (ioctl time, ${accel[*]}):"
sed -n 's/^@@cost /  /p' "$run/console.txt"
guest_time() { sed -n "s/^@@time $1 //p" "$run/console.txt" | head -n1; }
echo "vm: $(seconds "$t_vm" "$t_end") s in the VM (guest shell at $(guest_time shell) s, chip made at" \
  "$(guest_time modules) s, scenario $(guest_time scenario-start)-$(guest_time scenario-end) s); whole test $(seconds "$t_begin" "$(now)") s"
echo "vm: log in $run/console.txt"
[ "$failures" -eq 0 ] || exit 1
