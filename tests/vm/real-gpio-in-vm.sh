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
kernel_modules=(fs/configfs/configfs parport/parport parport/parport_pc char/ppdev)
extra_modules=("$module=gpio-sim-oot.ko")
. "$here/initramfs.sh"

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
