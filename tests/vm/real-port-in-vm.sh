#!/usr/bin/env bash
# Ravelin on the real Linux parallel port drivers (parport, parport_pc, ppdev, lp of the installed
# Debian kernel), inside a QEMU virtual machine with an emulated ISA port at 0x378, driven by keys
# under Xvfb. QEMU traces every write to the port's registers; the guest cuts that trace into
# phases with markers, and each phase's DATA and CONTROL writes are checked and printed.
# Two VMs run side by side from one initramfs: "panel" (start, Single Step x5, a second Ravelin,
# Esc) and "holder" (Ravelin starting while another ppdev program holds the port).
# Usage: real-port-in-vm.sh PATH-TO-Ravelin CACHE-DIR
# The kernel, its unpacked vmlinux and the initramfs's fixed part are cached in CACHE-DIR.
# Exit status: 0 passed, 1 failed, 77 skipped (not root: the kernel or device nodes out of reach).
set -uo pipefail
readonly skip=77
readonly vm_timeout=${RAVELIN_VM_TIMEOUT:-150}
[ $# -eq 2 ] || { echo "usage: $0 PATH-TO-Ravelin CACHE-DIR" >&2; exit 2; }
exe=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
setup_failed() { echo "FAIL: $*"; exit 1; }
t_begin=$(now)

for tool in qemu-system-x86_64 cpio gcc xz Xvfb xkbcomp xdotool; do
  command -v "$tool" >/dev/null || setup_failed "$tool is missing (make test installs it)"
done
busybox=/bin/busybox
file -L "$busybox" 2>/dev/null | grep -q 'statically linked' ||
  setup_failed "no static $busybox (make test installs busybox-static)"
[ -x "$exe" ] || setup_failed "no program at $1"

# The newest kernel that has the parallel port drivers.
kver=""
for k in $(ls /boot | sed -n 's/^vmlinuz-//p' | sort -V -r); do
  if ls /lib/modules/"$k"/kernel/drivers/parport/parport_pc.ko* >/dev/null 2>&1; then
    kver=$k
    break
  fi
done
[ -n "$kver" ] || setup_failed "no kernel in /boot with the parport_pc module (make test installs linux-image-amd64)"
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
cache=$(mkdir -p "$2" && cd "$2" && pwd) || setup_failed "cannot make the cache directory $2"

# Under TCG the kernel's own unpacking costs about 5 s of each boot. QEMU starts the uncompressed
# ELF through its PVH entry instead; it is taken out of the bzImage once, as the kernel's
# extract-vmlinux does: try each compressor's signature until one unpacks to an ELF file.
vmlinux=$cache/vmlinux-$kver
if [ ! -s "$vmlinux" ]; then
  t=$(now)
  for unpack in xz zstd gzip; do
    case $unpack in
      xz) magic=$'\xfd7zXZ' ;;
      zstd) magic=$'\x28\xb5\x2f\xfd' ;;
      gzip) magic=$'\x1f\x8b\x08' ;;
    esac
    command -v "$unpack" >/dev/null || continue
    for offset in $(LC_ALL=C grep -abo "$magic" "$kernel" | cut -d: -f1 | head -n 3); do
      tail -c +$((offset + 1)) "$kernel" | "$unpack" -dc > "$vmlinux.part" 2>/dev/null
      if [ "$(head -c 4 "$vmlinux.part" | od -An -c | tr -d ' ')" = 177ELF ]; then
        mv "$vmlinux.part" "$vmlinux"
        break 2
      fi
    done
  done
  rm -f "$vmlinux.part"
  [ -s "$vmlinux" ] && echo "vm: unpacked $kernel to vmlinux in $(seconds "$t" "$(now)") s"
fi
boot_kernel=$vmlinux
# Without a PVH entry note (Xen note type 18), QEMU cannot start the ELF: the bzImage it is.
if [ ! -s "$vmlinux" ] || ! readelf -n "$vmlinux" 2>/dev/null | grep -q '0x00000012'; then
  boot_kernel=$kernel
fi

# ------------------------------------------------ the initramfs: a cached part and Ravelin's part
kernel_modules=(parport/parport parport/parport_pc char/ppdev char/lp)
. "$here/initramfs.sh"

for helper in mark port-holder; do
  if [ ! -x "$cache/$helper" ] || [ "$here/$helper.c" -nt "$cache/$helper" ]; then
    gcc -static -O2 -s -Wall -Wextra -o "$cache/$helper" "$here/$helper.c" ||
      setup_failed "could not build $helper"
  fi
done
stage=$(mktemp -d "$cache/stage.XXXXXX")
mkdir -p "$stage/vm/bin"
cp "$here/guest-init" "$stage/init"
cp "$exe" "$stage/vm/bin/Ravelin"
cp "$cache/mark" "$cache/port-holder" "$stage/vm/bin/"
(cd "$stage" && find . | LC_ALL=C sort | cpio -o -H newc --quiet -R 0:0) > "$cache/initramfs-ravelin.cpio"
rm -rf "$stage"
cat "$fixed" "$cache/initramfs-ravelin.cpio" > "$cache/initramfs.cpio"
initramfs_mib=$(( $(stat -c %s "$cache/initramfs.cpio") / 1048576 ))

# ------------------------------------------------ the VMs
accel=(-accel tcg)
if grep -qwE 'vmx|svm' /proc/cpuinfo && [ -r /dev/kvm ] && [ -w /dev/kvm ]; then
  accel=(-accel kvm -cpu host)
fi
boot() { # scenario
  local run=$cache/$1
  rm -rf "$run"
  mkdir -p "$run"
  local t
  t=$(now)
  # -nodefaults leaves out the VGA and network cards; -parallel brings back the ISA port at 0x378.
  timeout -k 5 "$vm_timeout" qemu-system-x86_64 "${accel[@]}" -nodefaults -display none -no-reboot \
    -m 1024 -serial stdio -parallel null -kernel "$boot_kernel" -initrd "$cache/initramfs.cpio" \
    -append "console=ttyS0 quiet panic=-1 scenario=$1" \
    -d trace:parallel_ioport_write,trace:fw_cfg_select -D "$run/trace.log" \
    </dev/null >"$run/console.raw" 2>"$run/qemu.err"
  echo $? > "$run/status"
  seconds "$t" "$(now)" > "$run/seconds"
  tr -d '\r' < "$run/console.raw" > "$run/console.txt"
}
t_vms=$(now)
boot panel &
panel_vm=$!
boot holder &
holder_vm=$!
wait "$panel_vm" "$holder_vm"
t_end=$(now)
rm -f "$cache/initramfs.cpio" "$cache/initramfs-ravelin.cpio"

# ------------------------------------------------ the trace, phase by phase
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# One line per phase: NUMBER<TAB>DATA (decimal)<TAB>CONTROL (hex). Phase 0 is before the first mark.
phases() { # trace.log
  awk '
    function hex(s,   i, v) {
      s = tolower(s); sub(/^0x/, "", s); v = 0
      for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
      return v
    }
    BEGIN { n = 0; seen[0] = 1; order[k++] = 0 }
    $1 ~ /fw_cfg_select$/ && $3 == "key" {
      key = hex($4)
      if (key >= 14848 && key <= 15103) {   # 0x3a00 + the mark
        n = key - 14848
        if (!(n in seen)) { seen[n] = 1; order[k++] = n }
      }
      next
    }
    $1 ~ /parallel_ioport_write$/ {
      if (hex($5) == 0) data[n] = data[n] " " hex($7)
      else if (hex($5) == 2) control[n] = control[n] sprintf(" 0x%02x", hex($7))
      else other[n] = other[n] sprintf(" 0x%x=0x%02x", 888 + hex($5), hex($7))
    }
    END {
      for (i = 0; i < k; i++) {
        p = order[i]
        printf "%d\t%s\t%s\t%s\n", p, substr(data[p], 2), substr(control[p], 2), substr(other[p], 2)
      }
    }' "$1"
}
field() { awk -F'\t' -v p="$2" -v f="$3" '$1 == p { print $f }' "$1"; }
data_of() { field "$run/phases" "$1" 2; }
control_of() { field "$run/phases" "$1" 3; }
count() { echo $#; }
result() { sed -n "s/^@@result $1 //p" "$run/console.txt" | head -n1; }
guest_time() { sed -n "s/^@@time $1 //p" "$run/console.txt" | head -n1; }
list() { # bytes, at most 12 shown unless the test failed
  local n
  n=$(count $1)
  if [ "$n" -le 12 ] || [ "${2:-}" = all ]; then echo "${1:-(none)}"; else echo "$(echo "$1" | cut -d' ' -f1-12) ... ($n in all)"; fi
}
report() { # scenario, then NUMBER=NAME pairs
  local scenario=$1 phase name d c
  shift
  echo "--- $scenario VM: register writes by phase (DATA decimal, CONTROL hex)"
  for pair in "$@"; do
    phase=${pair%%=*}
    name=${pair#*=}
    d=$(data_of "$phase")
    c=$(control_of "$phase")
    printf '  %-58s DATA %3d: %s\n  %-58s CONTROL %d: %s\n' "$name" "$(count $d)" "$(list "$d" "$all")" \
      "" "$(count $c)" "$(list "$c" "$all")"
    o=$(field "$run/phases" "$phase" 4)
    [ -z "$o" ] || printf '  %-58s other registers: %s\n' "" "$o"
  done
}
vm_finished() { # scenario
  if ! grep -q '^@@end' "$run/console.txt"; then
    fail "the $1 VM did not finish (status $(cat "$run/status"), ${vm_timeout} s timeout); its console's end:"
    tail -n 40 "$run/console.txt" | sed 's/^/  | /'
    sed 's/^/  qemu: /' "$run/qemu.err" | tail -n 5
    return 1
  fi
  grep '^@@result failed' "$run/console.txt" | sed 's/^@@result failed /FAIL: /'
  ! grep -q '^@@result failed' "$run/console.txt"
}
timings() { # scenario
  echo "--- $1 VM: $(cat "$run/seconds") s in all; guest shell at $(guest_time shell) s, drivers loaded" \
    "at $(guest_time modules) s, scenario $(guest_time scenario-start)-$(guest_time scenario-end) s (guest uptime)"
}

echo "vm: kernel $kver ($(basename "$boot_kernel")), ${accel[*]}, initramfs $initramfs_mib MiB," \
  "program $exe"
all=""

run=$cache/panel
phases "$run/trace.log" > "$run/phases" 2>/dev/null
if vm_finished panel; then
  before=$failures
  d=$(data_of 10) c=$(control_of 10)
  if [ -z "$d" ] && [ "$(count $c)" -le 2 ]; then
    pass "starting writes no DATA and no CONTROL beyond PPCLAIM's two ($(count $c))"
  else
    fail "starting wrote DATA [$d] and CONTROL [$c]; expected none and at most PPCLAIM's two"
  fi
  d=$(data_of 11) c=$(control_of 11)
  if [ "$d" = "3 6 12 9 3" ] && [ -z "$c" ]; then
    pass "Single Step x5 puts exactly 3 6 12 9 3 on the data lines"
  else
    fail "Single Step x5 wrote DATA [$d] and CONTROL [$c]; expected DATA [3 6 12 9 3] only"
  fi
  stderr=$(result second-stderr)
  if [[ $stderr == *"in use"* ]] && [ -z "$(data_of 12)$(control_of 12)" ]; then
    pass "a second Ravelin is refused and writes nothing ($(result second-windows) windows): $stderr"
  else
    fail "the second Ravelin said [$stderr] and wrote DATA [$(data_of 12)] CONTROL [$(control_of 12)]"
  fi
  if [ "$(result first-exit)" = 0 ] && [ -z "$(data_of 13)$(control_of 13)" ]; then
    pass "Esc writes nothing and the program exits 0"
  else
    fail "Esc: exit [$(result first-exit)], wrote DATA [$(data_of 13)] CONTROL [$(control_of 13)]"
  fi
  for quiet in 2 14; do
    [ -z "$(data_of $quiet)$(control_of $quiet)" ] ||
      fail "writes outside Ravelin's phases (phase $quiet): DATA [$(data_of $quiet)] CONTROL [$(control_of $quiet)]"
  done
  [ "$failures" -eq "$before" ] || all=all
fi
timings panel
echo "    Xvfb up $(guest_time xvfb-up) s, panel shown $(guest_time panel-shown) s after start," \
  "second refused $(guest_time second-refused) s after start, exit $(guest_time escape-exit) s after Esc"
report panel "0=BIOS and kernel boot" "1=loading parport, parport_pc, ppdev, lp" "2=Xvfb starting" \
  "10=Ravelin starting, until its panel is shown" "11=Shift+Tab, Space x5 (Single Step)" \
  "12=a second Ravelin starting and refused" "13=Esc, until Ravelin has exited" "14=after"

run=$cache/holder
phases "$run/trace.log" > "$run/phases" 2>/dev/null
all=""
if vm_finished holder; then
  before=$failures
  holder=$(result holder)
  slowest=$(echo "$holder" | sed -n 's/.*slowest-ms \([0-9.]*\).*/\1/p')
  writes=$(echo "$holder" | sed -n 's/^writes \([0-9]*\).*/\1/p')
  stderr=$(result ravelin-stderr)
  if [[ $stderr == *"in use"* ]]; then
    pass "Ravelin gives up on the held port in $(guest_time gave-up) s: $stderr"
  else
    fail "Ravelin on the held port said [$stderr] (after $(guest_time gave-up) s); expected \"in use\""
  fi
  if [ -n "$slowest" ] && awk -v s="$slowest" 'BEGIN { exit !(s < 500) }'; then
    pass "the holder's writes go on meanwhile: slowest PPWDATA $slowest ms of $writes"
  else
    fail "Ravelin stalled the holder's writes: slowest PPWDATA ${slowest:-?} ms of ${writes:-?} (expected well below 500 ms)"
  fi
  d="$(data_of 2) $(data_of 20) $(data_of 21)"
  if [ -z "$(control_of 20)" ] && [ "$(count $d)" = "$writes" ] && ! echo "$d" | tr ' ' '\n' | grep -qvxE '80|160|'; then
    pass "Ravelin writes nothing to the held port; each of the holder's $writes PPWDATA is one DATA write"
  else
    fail "the held port's writes: DATA $(count $d) (the holder made ${writes:-?}), CONTROL while Ravelin ran [$(control_of 20)]"
  fi
  [ "$failures" -eq "$before" ] || all=all
fi
timings holder
echo "    Ravelin gave up $(guest_time gave-up) s after it started"
report holder "0=BIOS and kernel boot" "1=loading parport, parport_pc, ppdev, lp" \
  "2=port-holder claiming and writing" "20=Ravelin starting while the port is held, until it gives up" \
  "21=Ravelin ended, port-holder stopping" "22=after"

echo "vm: logs in $cache/{panel,holder}/ (console.txt, trace.log)"
echo "vm: both VMs $(seconds "$t_vms" "$t_end") s side by side; whole test $(seconds "$t_begin" "$(now)") s"
[ "$failures" -eq 0 ] || exit 1
