#!/usr/bin/env bash
# The step thread made real-time by RealtimeKit, as a desktop user gets it: in a private mount
# namespace, a private system bus, polkitd with a rule of the test's own (no login session here)
# and rtkit-daemon, run as root; the real program as a normal user (no rtprio limit, no
# capabilities) with --verbose on the fake port. A table of rows: no RealtimeKit on the bus,
# granted, granted within a lower maximum than Ravelin's own priority and a tighter RTTIME bound,
# refused by polkit. Each row checks the --verbose line, the step thread's policy and priority
# (chrt), the process's RLIMIT_RTTIME and, where granted, that rtkit made that very thread
# real-time.
# Usage: realtime-through-rtkit.sh PATH-TO-Ravelin
# 77 (a skip) when not root, without rtkit or polkitd, where root itself gets no real-time
# priority (a container without CAP_SYS_NICE), or where a RealtimeKit of the machine's already
# runs as user rtkit (its limit of 3 processes for that user leaves no room for a second).
set -uo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIP: $*"; exit 77; }
rtkit_daemon=/usr/libexec/rtkit-daemon
polkitd=/usr/lib/polkit-1/polkitd
[ "$(id -u)" -eq 0 ] || skip "not root: the test's own system bus, polkitd and rtkit-daemon need it"
[ -x "$rtkit_daemon" ] || skip "no $rtkit_daemon (make test installs rtkit)"
[ -x "$polkitd" ] || skip "no $polkitd (make test installs polkitd)"
for tool in dbus-daemon busctl setpriv prlimit chrt unshare getent; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (make test installs it)"; exit 1; }
done
if [ -z "${RAVELIN_FAKE_PORT:-}" ]; then
  exec "$here/with-fake-port" "$0" "$@"
fi
# A user namespace (a container where root may not mount) has no other users to run as.
[ "$(awk '{print $1, $2}' /proc/self/uid_map)" = "0 0" ] ||
  skip "the fake port's namespace maps users here: no normal user to run the program as"
chrt -r 1 true 2>/dev/null || skip "root gets no real-time priority here (chrt -r 1: $(chrt -r 1 true 2>&1))"
if running=$(pgrep -d ' ' -u rtkit 2>/dev/null) && [ -n "$running" ]; then
  skip "a RealtimeKit already runs as user rtkit (pid $running)"
fi
. "$here/common.sh"
chmod 755 "$work"
unset DBUS_SESSION_BUS_ADDRESS
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

# The program and the fake port's device where the normal user can reach them, wherever the
# build lives.
install -m 755 "$exe" "$work/Ravelin"
shim=$(echo "${LD_PRELOAD:-}" | cut -d: -f1)
[ -n "$shim" ] || { echo "FAIL: the fake port's device is not preloaded"; exit 1; }
install -m 755 "$shim" "$work/fake-port.so"

# The system bus: the machine's own policy files (rtkit's and polkit's among them), root may
# take any name.
socket=$work/system_bus_socket
cat >"$work/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <deny own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_requested_reply="true" send_type="method_return"/>
    <allow send_requested_reply="true" send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
    <allow receive_type="signal"/>
  </policy>
  <policy user="root"><allow own="*"/></policy>
  <includedir>/usr/share/dbus-1/system.d</includedir>
</busconfig>
EOF
dbus-daemon --nofork --config-file="$work/bus.conf" 2>"$work/bus.err" &
pids+=($!)
wait_for test -S "$socket" || { fail "the system bus did not start: $(cat "$work/bus.err")"; exit 1; }
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$socket

# Nothing runs in a login session here, which RealtimeKit's polkit actions ask for: a rule of the
# test's own, seen only in this namespace, grants them to one user.
granted_user=nobody
refused_user=daemon
for user in "$granted_user" "$refused_user"; do
  getent passwd "$user" >/dev/null || skip "no user $user here"
done
# The rule's folder is bound over polkit's own, which polkitd is installed with.
[ -d /etc/polkit-1/rules.d ] || skip "no /etc/polkit-1/rules.d to put the test's polkit rule over"
mkdir -m 755 "$work/rules"
cat >"$work/rules/50-ravelin-test.rules" <<EOF
polkit.addRule(function(action, subject) {
  if (action.id.indexOf("org.freedesktop.RealtimeKit1.") == 0 && subject.user == "$granted_user")
    return polkit.Result.YES;
});
EOF
chmod 644 "$work/rules/50-ravelin-test.rules"
mount --bind "$work/rules" /etc/polkit-1/rules.d
"$polkitd" --no-debug >"$work/polkit.log" 2>&1 &
pids+=($!)
wait_for busctl --system status org.freedesktop.PolicyKit1 ||
  { fail "polkitd took no name on the bus: $(cat "$work/polkit.log")"; exit 1; }

# rtkit-daemon with the given options, until stop_rtkit. It limits its own file size to 0, so its
# log goes through a pipe.
rtkit=""
start_rtkit() {
  "$rtkit_daemon" --stderr "$@" </dev/null >/dev/null 2> >(cat >"$work/rtkit.log") &
  rtkit=$!
  pids+=("$rtkit")
  if ! wait_for busctl --system status org.freedesktop.RealtimeKit1; then
    if grep -q "Failed to make ourselves RT" "$work/rtkit.log"; then
      skip "rtkit-daemon cannot run here: $(grep -m1 'Failed' "$work/rtkit.log")"
    fi
    fail "rtkit-daemon took no name on the bus: $(cat "$work/rtkit.log")"
    exit 1
  fi
}
stop_rtkit() {
  [ -n "$rtkit" ] || return 0
  kill "$rtkit" 2>/dev/null
  wait "$rtkit" 2>/dev/null # its processes' slots are free for the next
  rtkit=""
}

# The step thread's policy and priority, as chrt says them: "SCHED_RR 10".
step_policy() {
  local task
  for task in /proc/"$1"/task/*; do
    [ "$(cat "$task/comm" 2>/dev/null)" = ravelin-step ] || continue
    echo "${task##*/} $(chrt -p "${task##*/}" | sed -n 's/.*policy: \([A-Z_]*\).*/\1/p;s/.*priority: //p' | tr '\n' ' ')"
    return 0
  done
  return 1
}

# name | rtkit's options ("-" for none on the bus) | user | policy priority | RLIMIT_RTTIME | said
rows=(
  "no RealtimeKit on the bus|-|$granted_user|SCHED_OTHER 0|unlimited|RealtimeKit did not grant real-time: The name org.freedesktop.RealtimeKit1 was not provided by any .service files"
  "granted|--max-realtime-priority=20|$granted_user|SCHED_RR 10|200000|the motor steps at real-time priority (RealtimeKit)"
  "granted within its lower maximum and RTTIME bound|--max-realtime-priority=5 --rttime-usec-max=100000|$granted_user|SCHED_RR 5|100000|the motor steps at real-time priority (RealtimeKit)"
  "refused by polkit: no session, no rule|--max-realtime-priority=20|$refused_user|SCHED_OTHER 0|200000|RealtimeKit did not grant real-time: Operation not permitted"
)
n=0
for row in "${rows[@]}"; do
  IFS='|' read -r what options user expected rttime said <<< "$row"
  n=$((n + 1))
  before=$failures
  stop_rtkit
  if [ "$options" != - ]; then
    read -r -a argv <<< "$options"
    start_rtkit "${argv[@]}"
  fi
  uid=$(id -u "$user")
  gid=$(id -g "$user")
  home=$work/home-$n
  mkdir -m 700 "$home"
  chown "$uid:$gid" "$home"
  HOME=$home XDG_RUNTIME_DIR=$home QT_QPA_PLATFORM=offscreen LD_PRELOAD=$work/fake-port.so \
    RAVELIN_FAKE_PORT_CLAIM=ok \
    setpriv --reuid="$uid" --regid="$gid" --clear-groups --inh-caps=-all --bounding-set=-all \
    prlimit --rtprio=0:0 -- "$work/Ravelin" --verbose >"$work/out-$n" 2>"$work/err-$n" &
  panel=$!
  pids+=("$panel")
  if ! wait_for grep -q "the motor steps at" "$work/err-$n"; then
    fail "$what: no --verbose line: $(cat "$work/err-$n")"
    kill "$panel" 2>/dev/null
    continue
  fi
  grep -q "$said" "$work/err-$n" || fail "$what: --verbose said '$(grep 'the motor steps at' "$work/err-$n")'"
  read -r tid policy priority <<< "$(step_policy "$panel")"
  [ "$policy $priority" = "$expected" ] || fail "$what: the step thread runs $policy $priority, not $expected"
  limit=$(awk '/^Max realtime timeout/ {print $4 "/" $5}' "/proc/$panel/limits")
  [ "$limit" = "$rttime/$rttime" ] || fail "$what: RLIMIT_RTTIME is $limit, not $rttime/$rttime"
  if [[ $expected == SCHED_RR* ]]; then
    # Its log comes through a pipe, maybe after its answer.
    wait_for grep -q "made thread $tid of process $panel owned by '$uid' RT at priority ${expected#* }" \
      "$work/rtkit.log" ||
      fail "$what: rtkit did not make the step thread ($tid) real-time: $(cat "$work/rtkit.log")"
  fi
  kill "$panel" 2>/dev/null
  wait "$panel" 2>/dev/null
  [ "$failures" -gt "$before" ] || pass "$what: $policy $priority, RLIMIT_RTTIME $limit"
done
stop_rtkit
[ "$failures" -eq 0 ] || { echo "--- rtkit's log"; cat "$work/rtkit.log"; exit 1; }
echo "all passed"
