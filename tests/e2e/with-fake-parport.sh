#!/usr/bin/env bash
# Runs a command in a mount namespace of its own where the machine's parallel ports are out of
# reach: /proc/sys/dev/parport shows one port, parport0 at 0x378 that no device holds, and
# /dev/parport0 is a plain file (so claiming it fails, and the program says so). The real
# /dev/parport* are hidden. Exits 77 when no mount namespace can be made here.
# Usage: with-fake-parport.sh COMMAND [ARGS...]
set -euo pipefail

if [ -z "${RAVELIN_FAKE_PARPORT_INSIDE:-}" ]; then
  ns=(unshare --mount)
  [ "$(id -u)" -eq 0 ] || ns=(unshare --map-root-user --mount)
  if ! "${ns[@]}" true 2>/dev/null; then
    echo "SKIP: no mount namespace can be made here (${ns[*]})" >&2
    exit 77
  fi
  RAVELIN_FAKE_PARPORT_INSIDE=1 exec "${ns[@]}" "$0" "$@"
fi
unset RAVELIN_FAKE_PARPORT_INSIDE
# Some namespaces (a user's, in some containers) may not mount over /proc or /dev.
mount() { command mount "$@" || { echo "SKIP: cannot mount here: mount $*" >&2; exit 77; }; }

# Nothing mounted here is seen outside: unshare makes every mount private. The scratch
# directory goes under TMPDIR, for the caller to remove.
fake=$(mktemp -d)
mount -t tmpfs ravelin-fake "$fake"
mkdir -p "$fake/parport/parport0/devices" "$fake/dev" "$fake/realdev"
echo "888	0" >"$fake/parport/parport0/base-addr"
echo "none" >"$fake/parport/parport0/devices/active"

# /proc/sys/dev/parport exists only with the parport module; without it, the tmpfs goes over
# /proc/sys/dev, whose other entries no test reads.
if [ -d /proc/sys/dev/parport ]; then
  mount --bind "$fake/parport" /proc/sys/dev/parport
else
  mkdir -p "$fake/sysdev"
  mv "$fake/parport" "$fake/sysdev/parport"
  mount --bind "$fake/sysdev" /proc/sys/dev
fi

# /dev: every entry but the parallel ports, through links into the real one, and the fake port.
mount --rbind /dev "$fake/realdev"
for entry in "$fake/realdev"/* "$fake/realdev"/.[!.]*; do
  [ -e "$entry" ] || [ -L "$entry" ] || continue
  name=${entry##*/}
  case $name in parport*) continue ;; esac
  ln -s "$entry" "$fake/dev/$name"
done
: >"$fake/dev/parport0"
mount --bind "$fake/dev" /dev

exec "$@"
