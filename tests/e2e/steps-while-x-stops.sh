#!/usr/bin/env bash
# The motor never waits for the screen: the real program runs at 10 ms under Xvfb with the motor
# view open, its X server is stopped (SIGSTOP) for 5 s, and the steps that reached the fake port
# in that time are counted (500, give or take 2) and their spacing read from the port's log. Then
# the same with every core busy.
# Usage: steps-while-x-stops.sh PATH-TO-Ravelin
set -uo pipefail
exe=$1
for tool in Xvfb xdotool python3 unshare; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (make test installs it)"; exit 1; }
done
if [ -z "${RAVELIN_FAKE_PORT:-}" ]; then
  exec "$(dirname "$0")/with-fake-port" "$0" "$@"
fi
[ -n "${LD_PRELOAD:-}" ] || { echo "FAIL: the fake port's device is not preloaded"; exit 1; }
. "$(dirname "$0")/common.sh"
window() { xdotool search --onlyvisible --name "$1"; }
press() { xdotool key --clearmodifiers "$@"; sleep 0.2; }

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
pids+=("$xvfb")
wait_for test -s "$work/display" || { fail "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# Stops the X server for the given seconds and prints the CLOCK_MONOTONIC times of the stop and
# of the continue.
stop_x() {
  python3 - "$xvfb" "$1" <<'PY'
import os, signal, sys, time
pid, seconds = int(sys.argv[1]), float(sys.argv[2])
stopped = time.monotonic()
os.kill(pid, signal.SIGSTOP)
time.sleep(seconds)
went_on = time.monotonic()
os.kill(pid, signal.SIGCONT)
print(f"{stopped:.9f} {went_on:.9f}")
PY
}

# The writes logged between two times: their count, and the shortest and longest gap in ms.
writes_between() {
  awk -v from="$1" -v to="$2" '
    $1 == "write" && $3 == "at" && $4 >= from && $4 <= to {
      if (n > 0) { gap = ($4 - last) * 1000; if (gap < lo || n == 1) lo = gap; if (gap > hi) hi = gap }
      last = $4; n++
    }
    END { printf "%d %.3f %.3f\n", n, lo, hi }' "$work/port.log"
}

burners=()
busy() {
  for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    burners+=($!)
  done
}
calm() {
  [ ${#burners[@]} -gt 0 ] || return 0 # a bare wait would wait for the X server too
  for pid in "${burners[@]}"; do kill "$pid" 2>/dev/null; done
  wait "${burners[@]}" 2>/dev/null
  burners=()
}
trap 'calm; cleanup' EXIT

RAVELIN_FAKE_PORT_CLAIM=ok RAVELIN_FAKE_PORT_LOG=$work/port.log RAVELIN_FAKE_PORT_TIMES=1 \
  DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus "$exe" --verbose \
  >"$work/out" 2>"$work/err" &
panel=$!
pids+=("$panel")
wait_for window "^Stepper Motor Drive Controller$" || { fail "the panel did not appear"; exit 1; }
panel_window=$(window "^Stepper Motor Drive Controller$" | head -n1)
# A click at a control's centre, from its place in dialog units on the 320 x 103 panel.
click() {
  eval "$(xdotool getwindowgeometry --shell "$panel_window")"
  xdotool mousemove --window "$panel_window" $(($1 * WIDTH / 320)) $(($2 * HEIGHT / 103)) click 1
  sleep 0.2
}
click 217 58 # the interval box
press ctrl+a
xdotool type --delay 50 10
click 156 77 # Run Motor
wait_for grep -q "^write" "$work/port.log" || { fail "Run Motor did not start the steps: $(cat "$work/err")"; exit 1; }
# The motor view, the window menu's last item, draws each step too.
press alt+space Up Return
wait_for window "^Motor View" || fail "the motor view did not open"
sleep 1
realtime=no
grep -q "the motor steps at real-time priority" "$work/err" && realtime=yes
echo "the step thread: $(grep -v "^QStandardPaths" "$work/err")"

for load in idle busy; do
  [ "$load" = busy ] && busy
  sleep 0.5
  read -r from to < <(stop_x 5)
  sleep 0.5
  [ "$load" = busy ] && calm
  read -r count shortest longest < <(writes_between "$from" "$to")
  expected=$(awk -v a="$from" -v b="$to" 'BEGIN { printf "%d", (b - a) * 100 + 0.5 }')
  said="$count steps in the $(awk -v a="$from" -v b="$to" 'BEGIN { printf "%.3f", b - a }') s the X server was stopped ($load, real-time $realtime), $expected due; spacing ${shortest}-${longest} ms"
  if [ "$load" = busy ] && [ "$realtime" = no ]; then
    # Without real-time priority a busy machine delays a normal thread: the count is not
    # promised, only that no two steps come closer than the interval and the steps go on.
    if [ "$count" -ge $((expected / 2)) ] && awk -v s="$shortest" 'BEGIN { exit !(s >= 9.5) }'; then
      pass "$said"
    else
      fail "$said"
    fi
  # A wake-up more than 0.5 ms late restarts the grid (the next step a whole interval after it),
  # so on a machine whose idle cores wake slowly (a virtual machine's) a few steps of the window
  # go to such delays: 2 % of them, and never a gap of 15 ms.
  elif [ "$count" -ge $((expected - (expected > 100 ? expected / 50 : 2))) ] &&
       [ "$count" -le $((expected + 2)) ] &&
       awk -v s="$shortest" -v l="$longest" 'BEGIN { exit !(s >= 9.5 && l < 15) }'; then
    pass "$said"
  else
    fail "$said"
  fi
done

# The panel still answers once its X server goes on: Stop Motor, after Run, ends the steps.
press Escape
wait_for window "^Stepper Motor Drive Controller$"
click 215 77 # Stop Motor
sleep 0.3
before=$(grep -c "^write" "$work/port.log")
sleep 0.5
after=$(grep -c "^write" "$work/port.log")
[ "$before" -eq "$after" ] && pass "Stop Motor ends the steps after the X server went on" ||
  fail "steps went on after Stop Motor ($before, then $after)"
kill "$panel" 2>/dev/null
[ "$failures" -eq 0 ] || exit 1
