# What the end-to-end scripts share, sourced by each: a scratch folder and the processes they
# start, both gone at exit; ok/FAIL lines with a count of failures; waiting for a condition.
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# Waits up to thirty seconds for a command to succeed: a sanitized build started beside the
# virtual machines of the VM test can take ten seconds to show its window.
wait_for() {
  for _ in $(seq 300); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# A private Xvfb (of the screen size given, 1024x768x24 unless told) as the X server of what
# follows: DISPLAY is set, and the server goes at exit. No reset when the last client leaves: the
# polls of xdotool would otherwise reset the server under a program that is just connecting,
# which then finds no display.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
  pids+=($!)
  wait_for test -s "$work/display" || { fail "Xvfb did not start"; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
}
