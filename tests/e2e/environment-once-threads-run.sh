#!/usr/bin/env bash
# The real program on a real X server leaves its environment alone once the toolkit has started
# threads: a guard loaded with LD_PRELOAD ends it (status 97) on any setenv, unsetenv or putenv
# after the first thread. Runs where the port is a fake (with-fake-port).
# Usage: environment-once-threads-run.sh PATH-TO-Ravelin PATH-TO-GUARD.so
set -uo pipefail
exe=$1
guard=$2
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (make test installs it)"; exit 1; }
done
# The sanitizers' runtime must come first of all libraries, which a preloaded guard cannot.
if ldd "$exe" | grep -q libasan; then
  echo "SKIP: a sanitized build takes no other preloaded library"
  exit 77
fi
if [ -z "${RAVELIN_FAKE_PORT:-}" ]; then
  exec "$(dirname "$0")/with-fake-port" "$0" "$@"
fi

. "$(dirname "$0")/common.sh"
window() { xdotool search --onlyvisible --name "$1"; }

start_xvfb
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY DESKTOP_STARTUP_ID QT_XCB_NO_MITSHM

DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus LD_PRELOAD="$guard" "$exe" \
  >"$work/out" 2>"$work/err" &
panel=$!
pids+=("$panel")
if wait_for window "^Ravelin$"; then
  # The port notice is up over the panel: by now the toolkit runs its threads.
  if grep -q "$(basename "$guard")" "/proc/$panel/maps"; then
    pass "the guard is loaded into the running panel"
  else
    fail "the guard is not in the panel's memory map"
  fi
  kill "$panel"
fi
wait "$panel"
rc=$?
if grep -q "environment guard" "$work/err" || [ "$rc" -eq 97 ]; then
  fail "the environment changed once threads ran: $(grep "environment guard" "$work/err")"
elif [ "$rc" -ne 143 ]; then
  fail "the panel ended with $rc before it was stopped: $(cat "$work/err")"
else
  pass "no change to the environment once threads ran"
fi
[ "$failures" -eq 0 ]
