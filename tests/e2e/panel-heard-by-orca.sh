#!/usr/bin/env bash
# The real program as a blind user hears it: Orca, the screen reader, on a private D-Bus
# session and AT-SPI bus, over Xvfb with openbox; Ravelin with accessibility on and its port
# faked. orca-panel.py works the panel with pointer and keys and reads what Orca would have
# spoken in Orca's debug log. Speech itself goes nowhere: no speech server is started, and no
# sound is made. It runs in a process namespace of its own, so another Orca of the user's does not
# stop it. Exits 77 (skipped), saying why, where Orca or a namespace cannot be had.
# Usage: panel-heard-by-orca.sh PATH-TO-Ravelin
set -uo pipefail
exe=$1

command -v orca >/dev/null ||
  { echo "SKIP: Orca is not installed (make test installs orca): nothing to hear the panel"; exit 77; }
# Orca refuses to start beside any other Orca of the same user (the user's own, another checkout's
# test), which it looks for among all processes: in a process namespace of its own, with its own
# /proc, it sees only this test's. Everything started here ends with the namespace.
if [ -z "${RAVELIN_ORCA_NAMESPACE:-}" ]; then
  why=""
  for candidate in "unshare --pid --fork --mount-proc --kill-child" \
                   "unshare --map-root-user --pid --fork --mount-proc --kill-child"; do
    if [ "$(id -u)" -ne 0 ] && [[ $candidate != *map-root-user* ]]; then
      continue
    fi
    if said=$($candidate true 2>&1); then
      read -r -a namespace <<< "$candidate"
      # A shell is the namespace's first process: it takes in the orphans, quietly.
      RAVELIN_ORCA_NAMESPACE=1 exec "${namespace[@]}" bash -c '"$0" "$@"; exit $?' "$0" "$@"
    fi
    why+="$said "
  done
  echo "SKIP: no private process namespace here (unshare: ${why% }), and Orca must not meet the user's own"
  exit 77
fi
. "$(dirname "$0")/atspi-session.sh" "$@"
for tool in openbox xmessage; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (make test installs it)"; exit 1; }
done

# Orca and its settings in the scratch folder, not the user's; no speech server is spawned.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
       XDG_CACHE_HOME=$work/cache GSETTINGS_BACKEND=memory LANG=C.UTF-8 LANGUAGE= LC_ALL=
export SPEECHD_CMD=/bin/false SPEECHD_ADDRESS="unix_socket:$work/no-speech-dispatcher"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

# A window manager gives the panel the focus back when the port notice closes, as on a desktop.
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)

# Orca writes its debug log through a buffer that holds the last lines back for as long as
# nothing else happens; to a terminal it writes each line as it comes. script(1) is that terminal.
orca_command="exec orca --user-prefs '$work/orca' --debug-file /dev/tty >'$work/orca.out' 2>&1"
script --quiet --flush --return --command "$orca_command" "$work/orca.log" </dev/null >/dev/null 2>&1 &
orca_pid=$!
pids+=("$orca_pid")
# Orca is listening once it says so; it takes a second or two.
for _ in $(seq 300); do
  grep -q "ORCA: Startup complete" "$work/orca.log" 2>/dev/null && break
  kill -0 "$orca_pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q "ORCA: Startup complete" "$work/orca.log" 2>/dev/null; then
  # It is installed and alone here: that it ends ("Another screen reader process is already
  # running" would mean the namespace leaks) is a fault, not a reason to skip.
  if ! kill -0 "$orca_pid" 2>/dev/null; then
    echo "FAIL: Orca ended at start: $(tail -n 3 "$work/orca.out" | tr '\n' ' ')"
    exit 1
  fi
  echo "FAIL: Orca did not start within 30 s"
  exit 1
fi

start_panel "$exe"
timeout 60 "$python" "$here/orca-panel.py" "$work/orca.log"
end_panel $?
