#!/usr/bin/env bash
# The real program in a real X window under Xvfb, driven by keys as an operator would drive it.
# Usage: panel-under-xvfb.sh PATH-TO-Ravelin
set -uo pipefail
exe=$1
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (make test installs it)"; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# Waits up to ten seconds for a command to succeed.
wait_for() {
  for _ in $(seq 100); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
window() { xdotool search --onlyvisible --name "$1"; }
no_window() { ! xdotool search --onlyvisible --name "$1"; }
press() { xdotool key --clearmodifiers "$@"; sleep 0.2; }

# Without a display: one plain line and a non-zero exit, no crash.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exe" >"$work/out" 2>"$work/err"
rc=$?
if [ "$rc" -ne 0 ] && [ "$rc" -lt 128 ] && grep -q "cannot open a display" "$work/err" &&
   [ "$(wc -l <"$work/err")" -eq 1 ]; then
  pass "without a display it says so and exits with $rc"
else
  fail "without a display: exit $rc, said: $(cat "$work/err")"
fi
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4711 "$exe" >"$work/out" 2>"$work/err"
rc=$?
if [ "$rc" -ne 0 ] && [ "$rc" -lt 128 ] && grep -q "cannot open a display" "$work/err"; then
  pass "with a display that is not there it says so and exits with $rc"
else
  fail "unreachable display: exit $rc, said: $(cat "$work/err")"
fi

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
wait_for test -s "$work/display" || { fail "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

start_panel() {
  "$exe" >"$work/out" 2>"$work/err" &
  panel_pid=$!
  pids+=("$panel_pid")
  wait_for window "^Stepper Motor Drive Controller$" || { fail "the panel did not appear"; return 1; }
  # On a machine without the port, the notice comes first; it is answered with Enter.
  if grep -q "parallel port\|ppdev\|Permission denied" "$work/err"; then
    if wait_for window "^Ravelin$"; then
      pass "the port notice is shown: $(grep -m1 "parallel port\|ppdev\|Permission denied" "$work/err")"
      press Return
      wait_for no_window "^Ravelin$" || fail "the port notice did not close"
    else
      fail "the port could not be had, but no notice was shown"
    fi
  fi
  return 0
}
wait_exit() {
  for _ in $(seq 100); do
    kill -0 "$panel_pid" 2>/dev/null || break
    sleep 0.1
  done
  wait "$panel_pid"
}

if start_panel; then
  press F1
  if wait_for window "^Ravelin$"; then
    pass "F1 answers: no help viewer, and it says so"
    press Return
    wait_for no_window "^Ravelin$" || fail "the help message did not close"
  else
    fail "F1 showed nothing"
  fi
  press Escape
  wait_exit
  rc=$?
  [ "$rc" -eq 0 ] && pass "Esc ends the program with 0" || fail "Esc: exit $rc"
fi

# The focus starts on Close: Space clicks the focused button, and Close ends the program.
if start_panel; then
  press space
  wait_exit
  rc=$?
  [ "$rc" -eq 0 ] && pass "Space on the focused Close ends the program with 0" || fail "Close: exit $rc"
fi

[ "$failures" -eq 0 ] || exit 1
