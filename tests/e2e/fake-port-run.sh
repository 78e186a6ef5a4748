#!/usr/bin/env bash
# Runs a command that cannot reach the machine's parallel ports: in a mount namespace of its own,
# the kernel's parport directory is a fake one with parport0 at 0x378 and no device holding it,
# and /dev holds a few plain nodes and /dev/parport0 as a plain file, which refuses the claim.
# Usage: fake-port-run.sh COMMAND...   or   fake-port-run.sh --check (can a namespace be made?)
set -euo pipefail
as=()
[ "$(id -u)" -eq 0 ] || as=(--map-root-user)
if [ "${1:-}" = --check ]; then
  exec unshare "${as[@]}" --mount true 2>/dev/null
fi
root=$(mktemp -d)
mkdir -p "$root/parport/parport0/devices" "$root/dev"
echo "888 0" >"$root/parport/parport0/base-addr"
echo "none" >"$root/parport/parport0/devices/active"
# The command replaces the shell, so its process id is the caller's; the directory goes with /tmp.
exec unshare "${as[@]}" --mount --propagation private bash -c '
set -e
root=$1; shift
mount -t tmpfs tmpfs /proc/sys/dev
cp -r "$root/parport" /proc/sys/dev/
mount --rbind /dev "$root/dev"
mount -t tmpfs tmpfs /dev
for node in null zero full random urandom tty; do
  [ -e "$root/dev/$node" ] || continue
  touch "/dev/$node"
  mount --bind "$root/dev/$node" "/dev/$node"
done
mkdir /dev/shm
mount --rbind "$root/dev/shm" /dev/shm
: >/dev/parport0
exec "$@"
' fake-port-run "$root" "$@"
