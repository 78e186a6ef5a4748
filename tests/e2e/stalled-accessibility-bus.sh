#!/usr/bin/env bash
# The AT-SPI bus's daemon stopped (SIGSTOP) while the motor runs with its view open: what Qt
# would send it was kept in memory without bound (25 KB a second). The program's memory stays
# flat, and once the daemon goes on, the program is read over the bus again.
# Usage: stalled-accessibility-bus.sh PATH-TO-Ravelin
set -uo pipefail
exe=$1

. "$(dirname "$0")/atspi-session.sh" "$@"

# A screen reader's ears: without a listener the toolkit sends no events at all.
"$python" "$here/atspi-listen.py" >"$work/listen" 2>&1 &
pids+=($!)
sleep 1
# AddressSanitizer keeps freed memory in quarantine, which would look like growth.
if ldd "$exe" | grep -q libasan; then
  export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0:thread_local_quarantine_size_kb=0
fi
RAVELIN_FAKE_PORT_CLAIM=ok QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
  "$here/with-fake-port" "$exe" --motor-view >"$work/out" 2>"$work/err" &
panel_pid=$!
pids+=("$panel_pid")

descendant_named() { # pid name: the first process of that name, pid itself or under it
  local child
  [ "$(cat "/proc/$1/comm" 2>/dev/null)" = "$2" ] && { echo "$1"; return 0; }
  for child in $(pgrep -P "$1"); do
    [ "$(cat "/proc/$child/comm" 2>/dev/null)" = "$2" ] && { echo "$child"; return 0; }
    descendant_named "$child" "$2" && return 0
  done
  return 1
}
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

timeout 60 "$python" "$here/atspi-run-motor.py" || { fail "the motor could not be started over AT-SPI"; cat "$work/err"; exit 1; }
program=$(descendant_named "$panel_pid" Ravelin) || { fail "Ravelin is not running"; exit 1; }
launcher_pid=$(pgrep -P $$ -x at-spi-bus-laun || true)
daemon=
for pid in $launcher_pid; do
  for child in $(pgrep -P "$pid"); do daemon=$(descendant_named "$child" dbus-daemon) && break 2; done
done
[ -n "$daemon" ] || { fail "the AT-SPI bus's daemon is not found"; exit 1; }

kill -STOP "$daemon"
# The kernel's socket buffer fills first; then the program's own queue would grow.
sleep 8
before=$(rss_kb "$program")
sleep 30
after=$(rss_kb "$program")
kill -CONT "$daemon"
grown=$((after - before))
echo "RSS over 30 s with the bus stopped: $before kB -> $after kB ($grown kB)"
[ "$grown" -lt 400 ] && pass "memory stays flat while the bus does not read ($grown kB in 30 s)" ||
  fail "memory grew by $grown kB in 30 s while the bus did not read"

timeout 60 "$python" "$here/atspi-run-motor.py" --again &&
  pass "once the bus goes on, the program is read over it again" ||
  fail "the program is not read over the bus after it went on"
kill -0 "$program" 2>/dev/null && pass "the program is still running" || fail "the program ended: $(cat "$work/err")"
[ $failures -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
