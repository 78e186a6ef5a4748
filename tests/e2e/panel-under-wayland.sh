#!/usr/bin/env bash
# The program on a real Wayland compositor: weston's headless backend, Qt's wayland plugin.
# First the platform tests in-process (maximize and full screen requests on the real panel,
# About box and message boxes, their owners, the window menu), then the real binary, which
# must start, show the panel and its port notice over it, and keep running.
# Usage: panel-under-wayland.sh PATH-TO-Ravelin PATH-TO-platform_tests QT-PLUGIN-DIR
# Exits 77 (skipped) only when weston or Qt's wayland plugin is not installed.
set -uo pipefail
exe=$1
platform_tests=$2
plugins=$3

command -v weston >/dev/null || { echo "SKIP: weston is missing (make test installs it)"; exit 77; }
[ -e "$plugins/platforms/libqwayland-generic.so" ] ||
  { echo "SKIP: Qt's wayland plugin is missing in $plugins (package qt6-wayland)"; exit 77; }

. "$(dirname "$0")/common.sh"
chmod 700 "$work"

socket="ravelin-test-$$"
XDG_RUNTIME_DIR=$work weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
  --width=1024 --height=768 >"$work/weston.log" 2>&1 &
pids+=($!)
wait_for test -S "$work/$socket" || { fail "weston did not start: $(tail -n3 "$work/weston.log")"; exit 1; }
export XDG_RUNTIME_DIR=$work WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
unset DISPLAY

# Under the sanitizers, leaks are looked for in the offscreen run of the same tests: here they
# would be the wayland plugin's and libwayland's own, left at exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$platform_tests" >"$work/platform.log" 2>&1 &
tests_pid=$!
for _ in $(seq 300); do kill -0 "$tests_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$tests_pid" 2>/dev/null; then
  kill -9 "$tests_pid"
  wait "$tests_pid" 2>/dev/null
  if grep -q '^\[  PASSED  \]' "$work/platform.log" && ! grep -q '^\[  FAILED  \]' "$work/platform.log"; then
    # Qt 6.4's Wayland display waiting for its event thread at exit: the tests end before it.
    fail "the platform tests passed but their binary did not end (Qt's Wayland teardown)"
  else
    fail "the platform tests on Wayland did not finish:"
    sed 's/^/    /' "$work/platform.log" | tail -n 40
  fi
elif wait "$tests_pid"; then
  pass "maximize and full screen requests, owners and window menu on Wayland ($(grep -c '^\[       OK' "$work/platform.log") tests)"
else
  fail "platform tests on Wayland:"
  sed 's/^/    /' "$work/platform.log" | tail -n 40
fi

# The real binary never sees the machine's ports (see with-fake-port).
fake_port_run=$(dirname "$0")/with-fake-port
if ! "$fake_port_run" true; then
  echo "SKIP (part): no mount namespace can be made here, so the real binary is not started"
else
  TMPDIR=$work WAYLAND_DEBUG=1 "$fake_port_run" "$exe" >"$work/out" 2>"$work/err" &
  panel_pid=$!
  pids+=("$panel_pid")
  # The protocol log is the client's own: which windows it made, and whose children they are.
  if wait_for grep -q 'set_title("Stepper Motor Drive Controller")' "$work/err"; then
    pass "the panel appears on Wayland"
    toplevel() { sed -n "s/.*-> \(xdg_toplevel@[0-9]*\)\.set_title(\"$1\").*/\1/p" "$work/err" | head -n1; }
    panel=$(toplevel "Stepper Motor Drive Controller")
    if wait_for grep -q 'set_title("Ravelin")' "$work/err"; then
      notice=$(toplevel Ravelin)
      if grep -q -- "-> $notice.set_parent($panel)" "$work/err"; then
        pass "the port notice is a child of the panel: $(grep -m1 '^Ravelin: ' "$work/err")"
      else
        fail "the port notice ($notice) is not a child of the panel ($panel)"
      fi
    else
      fail "no port notice, though the fake port refuses the claim: $(grep -v '^\[' "$work/err" | head -n3)"
    fi
    sleep 1
    if kill -0 "$panel_pid" 2>/dev/null; then
      pass "still running"
    else
      wait "$panel_pid"
      fail "the program ended with $?: $(grep -v '^\[' "$work/err" | tail -n3)"
    fi
  else
    fail "the panel did not appear: $(grep -v '^\[' "$work/err" | tail -n3)"
  fi
  if grep -v '^\[' "$work/err" | grep -q 'Protocol error\|Wayland connection'; then
    fail "the program reported: $(grep -v '^\[' "$work/err" | grep 'error\|Wayland' | head -n3)"
  fi
  # Nothing can press a key here (the headless backend has no seat); keys and a clean exit are
  # checked under Xvfb.
  kill "$panel_pid" 2>/dev/null
fi

[ "$failures" -eq 0 ] || exit 1
