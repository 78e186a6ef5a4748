#!/usr/bin/env bash
# Start-up time to the panel being shown in a real X window, and the program's peak memory.
# Usage: startup.sh PATH-TO-Ravelin [RUNS]
set -uo pipefail
exe=$1
runs=${2:-7}
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

times=()
peak=0
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$exe" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "^Stepper Motor Drive Controller$" >/dev/null 2>&1; do
    sleep 0.005
  done
  shown=$(date +%s%N)
  sleep 0.5 # the port notice, if any, comes up too
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null
  times+=($(( (shown - start) / 1000000 )))
  [ "$hwm" -gt "$peak" ] && peak=$hwm
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start-up to the panel shown: median ${sorted[$((runs / 2))]} ms over $runs runs (${sorted[0]} to ${sorted[$((runs - 1))]} ms)"
echo "peak memory (VmHWM): $peak kB"
