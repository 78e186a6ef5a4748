# What the screen-reader tests share, sourced by each: a private D-Bus session (the script runs
# again inside dbus-run-session), its AT-SPI bus, Xvfb, the tools and common.sh; exits 77 where
# no mount namespace can fake the port (see with-fake-port). Sets here, work, python, DISPLAY.
# Usage, at the top of a script: . "$(dirname "$0")/atspi-session.sh" "$@"
if [ -z "${RAVELIN_ATSPI_SESSION:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is missing (make test installs dbus-daemon)"; exit 1; }
  RAVELIN_ATSPI_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)

python=/usr/bin/python3 # the one Debian's python3-gi is for, whatever else is first on PATH
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || { echo "FAIL: at-spi-bus-launcher is missing (make test installs at-spi2-core)"; exit 1; }
for tool in Xvfb xdotool "$python"; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (make test installs it)"; exit 1; }
done
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' ||
  { echo "FAIL: no Atspi for Python (make test installs python3-gi and gir1.2-atspi-2.0)"; exit 1; }
# The scripts' shared module stays out of the source tree's caches.
export PYTHONDONTWRITEBYTECODE=1

. "$here/common.sh"
export TMPDIR=$work XDG_RUNTIME_DIR=$work
chmod 700 "$work"

TMPDIR=$work "$here/with-fake-port" true
case $? in
  0) ;;
  77) exit 77 ;;
  *) echo "FAIL: the fake port could not be set up"; exit 1 ;;
esac

start_xvfb
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

"$launcher" --launch-immediately 2>"$work/launcher" &
pids+=($!)

# Ravelin with accessibility on, on the fake port; panel_pid is its process.
start_panel() {
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$here/with-fake-port" "$1" \
    >"$work/out" 2>"$work/err" &
  panel_pid=$!
  pids+=("$panel_pid")
}

# Closed through its Close button, it ends on its own, with 0. The reading script's status
# comes first: what the program said is shown when either failed.
end_panel() {
  local read_rc=$1 rc
  for _ in $(seq 300); do kill -0 "$panel_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$panel_pid" 2>/dev/null; then
    kill "$panel_pid"
    echo "FAIL: the program was still running"
  fi
  wait "$panel_pid"
  rc=$?
  if [ "$rc" -eq 0 ]; then echo "ok: the program ended with 0"; else echo "FAIL: the program ended with $rc"; fi
  [ "$read_rc" -eq 0 ] && [ "$rc" -eq 0 ] && return 0
  echo "the program said: $(cat "$work/err")"
  return 1
}
