#!/usr/bin/env bash
# The real program in a real X window under Xvfb, driven by keys as an operator would drive it.
# Usage: panel-under-xvfb.sh PATH-TO-Ravelin
# It runs where the port is a fake (with-fake-port), and every start of Ravelin is watched by strace:
# a real parallel port, printer device or GPIO chip opened by any of its processes fails the test.
set -uo pipefail
exe=$1
for tool in Xvfb xdotool xwininfo strace unshare; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (make test installs it)"; exit 1; }
done
if [ -z "${RAVELIN_FAKE_PORT:-}" ]; then
  exec "$(dirname "$0")/with-fake-port" "$0" "$@"
fi
[ -f /dev/parport0 ] || { echo "FAIL: /dev/parport0 is not the fake port's plain file"; exit 1; }
[ -n "${LD_PRELOAD:-}" ] || { echo "FAIL: the fake port's device is not preloaded"; exit 1; }

. "$(dirname "$0")/common.sh"
window() { xdotool search --onlyvisible --name "$1"; }
no_window() { ! xdotool search --onlyvisible --name "$1"; }
# Keys for the window of the title given (a pattern), once keys go to it: a key pressed while a
# window closes or opens would go to no window or the one before. With no window manager the
# focus goes back to the root when a box closes, and keys then go to the window under the pointer.
keys_go_to() {
  local w
  w=$(xdotool getwindowfocus) || return 1
  if xwininfo -id "$w" | grep -q "(the root window)"; then
    w=$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')
  fi
  xdotool getwindowname "$w" 2>/dev/null | grep -q -- "$1"
}
press() {
  wait_for keys_go_to "$1" || fail "keys do not go to $1, for ${*:2}"
  xdotool key --clearmodifiers "${@:2}"
}

# Ravelin with every file it opens on record, the device's numbers with each descriptor.
# LeakSanitizer cannot stop a traced process's threads, so it stays off here; the unit tests keep it.
# No session bus: a bus started on demand would outlive Ravelin, and strace would wait for it.
strace=$(command -v strace)
# ravelin_path, when set, is the only place Ravelin looks for programs (the guide's handler).
ravelin() {
  PATH="${ravelin_path:-$PATH}" DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus \
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    "$strace" -f -qq -o "$work/opened.$BASHPID" -e trace=open,openat,openat2,creat -e decode-fds=dev \
    "$exe" "$@"
}
# ppdev's character devices are major 99, the printer's (lp, which also drives the port) major 6.
check_no_real_port() {
  local opened runs
  runs=$(ls "$work" | grep -c '^opened\.')
  opened=$(cat "$work"/opened.* 2>/dev/null | grep -E '<char (99|6):')
  # A GPIO chip's major is the kernel's choice: any chip's device that was opened at all.
  gpio=$(cat "$work"/opened.* 2>/dev/null | grep -E 'gpiochip[0-9]' | grep -v ' = -1 ENOENT')
  if [ -n "$gpio" ]; then
    fail "a GPIO chip was opened:"$'\n'"$gpio"
  elif [ -n "$opened" ]; then
    fail "a real parallel port device was opened:"$'\n'"$opened"
  elif [ "$runs" -gt 0 ] && ! grep -qs 'parport0' "$work"/opened.*; then
    fail "the record of opened files does not show the fake /dev/parport0 (is strace working?)"
  else
    pass "no real parallel port opened in $runs runs ($(grep -hs '"/dev/parport0"' "$work"/opened.* | wc -l) opens of the fake one)"
  fi
}

# Without a display: one plain line and a non-zero exit, no crash.
(unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; ravelin) >"$work/out" 2>"$work/err"
rc=$?
if [ "$rc" -ne 0 ] && [ "$rc" -lt 128 ] && grep -q "cannot open a display" "$work/err" &&
   [ "$(wc -l <"$work/err")" -eq 1 ]; then
  pass "without a display it says so and exits with $rc"
else
  fail "without a display: exit $rc, said: $(cat "$work/err")"
fi
(unset WAYLAND_DISPLAY QT_QPA_PLATFORM; DISPLAY=:4711 ravelin) >"$work/out" 2>"$work/err"
rc=$?
if [ "$rc" -ne 0 ] && [ "$rc" -lt 128 ] && grep -q "cannot open a display" "$work/err"; then
  pass "with a display that is not there it says so and exits with $rc"
else
  fail "unreachable display: exit $rc, said: $(cat "$work/err")"
fi

start_xvfb
unset WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_CURRENT_DESKTOP DESKTOP_SESSION BROWSER DEFAULT_BROWSER

# The real xdg-open, with the programs it runs and nothing else on Ravelin's path: no browser of
# this machine can start. Its handler for web pages is a stand-in browser, given by a desktop
# entry in private XDG folders, that notes what it was asked to open and, as a browser would,
# the page that one sends it on to. A failing browser and no handler at all are set up the same way.
mkdir -p "$work/bin" "$work/noxdg" "$work/data/applications"
for tool in xdg-open xdg-mime sh grep egrep sed readlink awk cut file which tr head basename dirname cat env sleep; do
  found=$(command -v "$tool") || { fail "$tool is missing (make test installs it)"; exit 1; }
  ln -s "$found" "$work/bin/$tool"
done
cat >"$work/bin/stand-in-browser" <<'BROWSER'
#!/bin/sh
# Notes the page, and where its refresh sends a browser (a path beside it and a fragment).
echo "$1" >>"$RAVELIN_HELP_OPENED"
target=$(sed -n 's/.*<meta http-equiv="refresh" content="0; url=\([^"]*\)">.*/\1/p' "$1")
[ -z "$target" ] || echo "$(dirname "$1")/$target" >>"$RAVELIN_HELP_OPENED"
BROWSER
printf '#!/bin/sh\nexit 1\n' >"$work/bin/failing-browser"
# Open for two seconds, then failing: it notes whether xdg-open, which waits for it, still runs.
cat >"$work/bin/slow-browser" <<'BROWSER'
#!/bin/sh
echo started >>"$RAVELIN_HELP_OPENED"
sleep 2
if kill -0 "$PPID" 2>/dev/null; then echo "ended, xdg-open running" >>"$RAVELIN_HELP_OPENED"
else echo "ended, xdg-open gone" >>"$RAVELIN_HELP_OPENED"; fi
exit 1
BROWSER
chmod +x "$work/bin/stand-in-browser" "$work/bin/failing-browser" "$work/bin/slow-browser"
for browser in stand-in-browser failing-browser slow-browser; do
  printf '[Desktop Entry]\nType=Application\nName=%s\nExec=%s %%f\nMimeType=text/html;\n' \
    "$browser" "$work/bin/$browser" >"$work/data/applications/$browser.desktop"
done
export XDG_DATA_HOME=$work/data RAVELIN_HELP_OPENED=$work/help-opened ravelin_path=$work/bin
handler() {
  mkdir -p "$work/config-$1"
  [ "$1" = none ] || printf '[Default Applications]\ntext/html=%s.desktop\n' "$1" >"$work/config-$1/mimeapps.list"
  export XDG_CONFIG_HOME=$work/config-$1
}
handler stand-in-browser

start_panel() {
  ravelin >"$work/out" 2>"$work/err" &
  panel_pid=$!
  pids+=("$panel_pid")
  wait_for window "^Stepper Motor Drive Controller$" || { fail "the panel did not appear"; return 1; }
  # The fake port is a plain file: PPCLAIM fails on it, the notice comes first and Enter answers it.
  if ! grep -q "parallel port" "$work/err"; then
    fail "the fake port was not refused; Ravelin said: $(cat "$work/err")"
  elif wait_for window "^Ravelin$"; then
    pass "the port notice is shown: $(grep -m1 "parallel port" "$work/err")"
    press "^Ravelin$" Return
    wait_for no_window "^Ravelin$" || fail "the port notice did not close"
  else
    fail "the port could not be had, but no notice was shown"
  fi
  return 0
}
wait_exit() {
  for _ in $(seq 300); do
    kill -0 "$panel_pid" 2>/dev/null || break
    sleep 0.1
  done
  wait "$panel_pid"
}

# F1 from the panel, the About box and the motor view: each opens its section's page, which
# takes the browser on to that section of the guide. One request at a time: each F1 waits until
# xdg-open has ended, as Ravelin ignores F1 until then.
help_running() { # an xdg-open of this run's Ravelin, told by the environment it was given
  local process name
  for process in /proc/[0-9]*; do
    read -r name 2>/dev/null <"$process/comm" || continue
    [ "$name" = xdg-open ] || continue
    tr '\0' '\n' <"$process/environ" 2>/dev/null |
      grep -qx "RAVELIN_HELP_OPENED=$work/help-opened" && return 0
  done
  return 1
}
# The count is read again at each poll of wait_for.
helps_opened() { test "$(grep -c . "$work/help-opened" 2>/dev/null)" -ge "$1"; }
help_settled() {
  wait_for helps_opened "$1" && wait_for eval '! help_running'
}
if start_panel; then
  press "^Stepper Motor Drive Controller$" F1
  help_settled 2
  press "^Stepper Motor Drive Controller$" alt+space a
  if wait_for window "^About Ravelin$"; then
    press "^About Ravelin$" F1
    help_settled 4
    press "^About Ravelin$" Escape
  else
    fail "the About box did not open from the window menu"
  fi
  # The motor view is the window menu's last item.
  press "^Stepper Motor Drive Controller$" alt+space Up Return
  if wait_for window "^Motor View"; then
    press "^Motor View" F1
    press "^Motor View" Escape
  else
    fail "the motor view did not open from the window menu"
  fi
  wait_for helps_opened 6
  for section in control-panel about-box motor-view; do
    page=$(grep -m1 "/guide-$section\.html$" "$work/help-opened")
    target=$(grep -m1 "/guide\.html#$section$" "$work/help-opened")
    if [ -n "$page" ] && [ -n "$target" ] && grep -q "<section id=\"$section\">" "${target%#*}"; then
      pass "F1 opens $page, which the browser follows to $(basename "$target")"
    else
      fail "F1 did not reach the section $section: $(tr '\n' ' ' <"$work/help-opened" 2>/dev/null)"
    fi
  done
  no_window "^Ravelin$" || fail "F1 showed a box although the guide was opened"
  press "^Stepper Motor Drive Controller$" Escape
  wait_exit
  rc=$?
  [ "$rc" -eq 0 ] && pass "Esc ends the program with 0" || fail "Esc: exit $rc"
fi

# Whenever the guide cannot be shown, F1 says so: a browser that fails to start, no handler for
# web pages, no xdg-open at all.
for setup in failing-browser none noxdg; do
  if [ "$setup" = noxdg ]; then
    ravelin_path=$work/noxdg
  else
    handler "$setup"
  fi
  if start_panel; then
    press "^Stepper Motor Drive Controller$" F1
    if wait_for window "^Ravelin$"; then
      pass "F1 with $setup says so"
      press "^Ravelin$" Return
      wait_for no_window "^Ravelin$" || fail "the help message did not close"
    else
      fail "F1 with $setup showed nothing"
    fi
    press "^Stepper Motor Drive Controller$" Escape
    wait_exit
  fi
done
ravelin_path=$work/bin

# Closed while the guide's handler still runs: the program ends with 0 and says nothing of it;
# the handler is let go, not killed, and its later failure opens nothing. (strace waits for the
# handler, so the exit comes once it is done.)
handler slow-browser
: >"$work/help-opened"
if start_panel; then
  press "^Stepper Motor Drive Controller$" F1
  wait_for grep -qx started "$work/help-opened" || fail "F1 did not start the slow browser"
  press "^Stepper Motor Drive Controller$" Escape
  wait_exit
  rc=$?
  said=$(grep -v "parallel port\|^QStandardPaths: XDG_RUNTIME_DIR" "$work/err")
  if [ "$rc" -eq 0 ] && [ -z "$said" ]; then
    pass "closed while the help handler runs: exit 0, nothing said"
  else
    fail "closed while the help handler runs: exit $rc, said: $said"
  fi
  wait_for grep -q '^ended' "$work/help-opened"
  if grep -qx "ended, xdg-open running" "$work/help-opened"; then
    pass "the help handler ran on after the program ended"
  else
    fail "the help handler was not let go: $(tr '\n' ' ' <"$work/help-opened")"
  fi
fi
handler stand-in-browser

# The focus starts on Close: Space clicks the focused button, and Close ends the program.
if start_panel; then
  press "^Stepper Motor Drive Controller$" space
  wait_exit
  rc=$?
  [ "$rc" -eq 0 ] && pass "Space on the focused Close ends the program with 0" || fail "Close: exit $rc"
fi

# With few descriptors: the panel runs, or one clear line and a non-zero exit before the port is
# claimed; never the toolkit's abort in one of its threads. Each row is soft:hard; a soft limit
# under a higher hard one is raised by the program.
shown_or_gone() { window "^Stepper Motor Drive Controller$" || ! kill -0 "$1" 2>/dev/null; }
# The sanitizers' runtime needs a pipe of its own to check a vptr, before main: a sanitized build
# starts at 8.
rows="5:5 8:8 12:12 16:16 24:24 8:4096 64:64"
ldd "$exe" 2>/dev/null | grep -q libasan && rows=${rows#5:5 }
for limits in $rows; do
  limit=${limits%:*}
  (exec >"$work/out" 2>"$work/err.$limit"
   ulimit -Sn "$limit" && ulimit -Hn "${limits#*:}" || exit 99
   RAVELIN_FAKE_PORT_CLAIM=ok RAVELIN_FAKE_PORT_LOG="$work/claims.$limit" exec "$exe") &
  fd_pid=$!
  pids+=("$fd_pid")
  wait_for shown_or_gone "$fd_pid"
  if window "^Stepper Motor Drive Controller$"; then
    kill "$fd_pid" 2>/dev/null
    wait "$fd_pid"
    wait_for no_window "^Stepper Motor Drive Controller$"
    pass "with a limit of $limits descriptors the panel runs"
    continue
  fi
  wait "$fd_pid"
  rc=$?
  said=$(grep -v '^QStandardPaths' "$work/err.$limit")
  if [ "$rc" -ne 0 ] && [ "$rc" -lt 128 ] && [ "$(printf '%s\n' "$said" | wc -l)" -eq 1 ] &&
     grep -q "descriptors" <<<"$said" && ! grep -qs claim "$work/claims.$limit"; then
    [ "$limits" != 8:4096 ] || fail "a soft limit of 8 under a hard one of 4096 was not raised"
    pass "with a limit of $limits descriptors: exit $rc before the claim, saying: $said"
  else
    fail "with a limit of $limits descriptors: exit $rc, claims: $(cat "$work/claims.$limit" 2>/dev/null), said: $said"
  fi
done

# GPIO lines where the fake /dev has no chip: refused before anything is opened, with status 2.
ravelin --port gpio:gpiochip0:0,1,2,3 >"$work/out" 2>"$work/err"
rc=$?
if [ "$rc" -eq 2 ] && grep -q "no GPIO chip has that device or label" "$work/err"; then
  pass "--port gpio: on a machine without chips: exit 2, saying: $(cat "$work/err")"
else
  fail "--port gpio: without chips: exit $rc, said: $(cat "$work/err")"
fi

check_no_real_port
[ "$failures" -eq 0 ] || exit 1
