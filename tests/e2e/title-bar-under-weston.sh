#!/usr/bin/env bash
# The real program under weston, nested in Xvfb through weston's x11 backend, so that a real
# pointer clicks Qt's own Wayland title bar: its maximize button on the port notice, the panel
# and the About box, a double click on the title, and weston's shortcuts for full screen and
# maximize, each and back, both at once and left, idle and with the motor running. After each
# the program lives, the panel's texts are drawn as in its normal state (no black bars), Single
# Step puts the next full-step pattern on the fake port and Run goes on writing the sequence. The
# port notice comes from a short first start whose claim fails; the panel itself runs on a port
# that is claimed.
# Usage: title-bar-under-weston.sh PATH-TO-Ravelin QT-PLUGIN-DIR
# Exits 77 (skipped), saying why, where weston, its x11 backend or Qt's wayland plugin is missing,
# or where no fake port can be made or its shim (RAVELIN_FAKE_PORT_SHIM, set by ctest) not loaded.
set -uo pipefail
exe=$1
plugins=$2
here=$(dirname "$0")
screen() { python3 "$here/screen.py" "$@"; }

for tool in Xvfb weston xdotool xwd xwininfo python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (make test installs it)"; exit 77; }
done
[ -e "$plugins/platforms/libqwayland-generic.so" ] ||
  { echo "SKIP: Qt's wayland plugin is missing in $plugins (package qt6-wayland)"; exit 77; }
[ -n "${RAVELIN_FAKE_PORT_SHIM:-}" ] ||
  { echo "SKIP: no fake port shim to preload (RAVELIN_FAKE_PORT_SHIM, which ctest sets)"; exit 77; }
# The patterns Single Step and Run play in the panel's default mode, full step forward.
read -r -a full_step < <(sed -n '/FULL_STEP_TABLE\[2\]/{n;p;q}' "$here/../../drive/DriveState.h" |
                         tr -dc '0-9,' | tr ',' ' ')
[ "${#full_step[@]}" -eq 4 ] || { echo "FAIL: no full-step row in drive/DriveState.h"; exit 1; }

. "$here/common.sh"
chmod 700 "$work"

# The shim must answer a claim of the fake port in its namespace, as it will for the program.
port_log=$work/port.log
said=$(RAVELIN_FAKE_PORT_CLAIM=ok RAVELIN_FAKE_PORT_LOG=$port_log "$here/with-fake-port" python3 -c \
  'import fcntl, os; fcntl.ioctl(os.open(os.environ["RAVELIN_FAKE_PORT"], os.O_RDWR), 0x708b)' 2>&1)
case $? in
  0) grep -qx claim "$port_log" 2>/dev/null ||
       { echo "SKIP: the fake port's shim is not loaded here (a claim left no trace)"; exit 77; } ;;
  77) echo "SKIP: no mount namespace for a fake port here"; exit 77 ;;
  *) [[ $said != FAIL:* ]] || { echo "$said"; exit 1; } # a fake port that was never built
     echo "SKIP: the fake port's shim does not answer a claim here: ${said##*$'\n'}"; exit 77 ;;
esac
: >"$port_log"

# A screen larger than weston's window, so that the pointer can leave it and come back: weston's
# x11 backend follows the pointer only from the moment it enters.
start_xvfb 1100x800x24
background=406080
cat >"$work/weston.ini" <<EOF
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff$background
animation=none
close-animation=none
startup-animation=none
focus-animation=none
EOF
socket=ravelin-test-$$
XDG_RUNTIME_DIR=$work weston --config="$work/weston.ini" --backend=x11-backend.so --socket="$socket" \
  --width=1024 --height=768 >"$work/weston.log" 2>&1 &
pids+=($!)
if ! wait_for test -S "$work/$socket"; then
  echo "SKIP: weston's x11 backend does not start here: $(grep -v '^\[' "$work/weston.log" | tail -n2)"
  exit 77
fi
wait_for sh -c 'xwininfo -root -tree | grep -q "Weston Compositor"'
output=$(xwininfo -root -tree | awk '/"Weston Compositor/ { print $1; exit }')
export XDG_RUNTIME_DIR=$work WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
unset QT_WAYLAND_DISABLE_WINDOWDECORATION QT_WAYLAND_DECORATION
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" # Qt's and libwayland's own, at exit

# Keys go to weston wherever the pointer is (with no window manager the focus would follow it).
xdotool windowfocus "$output"
snap() {
  local file
  file=$(mktemp "$work/shot.XXXXXX")
  xwd -silent -id "$output" >"$file"
  echo "$file"
}
# Off weston's window, left at its right edge: weston goes on drawing its cursor where the pointer
# left, and there it is over no window's content and hovers over nothing.
away() { xdotool mousemove 1023 384; sleep 0.05; xdotool mousemove 1090 790; sleep 0.1; }
settle() { sleep 0.6; }
# A key, then the change on the screen it makes (a focus ring, a bit, a window's state or a box):
# the next key goes only to a program that has taken this one.
changed_from() { [ "$(screen differ "$1" "$(snap)")" -gt 0 ]; }
press() {
  local before
  before=$(snap)
  xdotool key --clearmodifiers "$@"
  wait_for changed_from "$before" || echo "NOTE: nothing changed on the screen after $*"
}
click_at() {
  away
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool click --repeat "${3:-1}" --delay 80 1
  settle
  away
}
# The maximize button of the window in front, once it is drawn.
maximize_button() {
  local at
  for _ in $(seq 50); do
    at=$(screen maximize "$(snap)") && { echo "$at"; return 0; }
    sleep 0.1
  done
  return 1
}

# The program on the fake port, with the given settings of its shim.
start() {
  env "$@" TMPDIR="$work" "$here/with-fake-port" "$exe" >"$work/out" 2>"$work/err" &
  panel_pid=$!
  pids+=("$panel_pid")
}

alive() {
  if ! kill -0 "$panel_pid" 2>/dev/null; then
    wait "$panel_pid"
    fail "$1: the program ended ($?): $(grep -v '^\[' "$work/err" | tail -n3)"
    exit 1
  elif grep -q 'Protocol error\|Wayland connection' "$work/err"; then
    fail "$1: $(grep 'error' "$work/err" | head -n2)"
    exit 1
  fi
}

# The panel's content as drawn in its normal state, kept for comparison, and the place of the
# bit display in it (found where Single Step changes the picture).
reference=$work/panel.cut
# Where the panel's content is now, and how many of its pixels differ from the reference.
content_matches() {
  local what=$1 now found bars
  now=$(snap)
  found=$(screen find "$now" "$reference") || { fail "$what: the panel's content is not on the screen"; return 1; }
  read -r cx cy differing <<<"$found"
  if bars=$(screen bars "$now"); then
    pass "$what: texts drawn, the content as in the normal state at $cx,$cy ($differing pixels differ)"
  else
    fail "$what: black bars on the screen: $bars"
    return 1
  fi
}
writes() { wc -l <"$port_log"; }
# Waits up to a second for the port's log to grow past a count of lines.
writes_past() {
  for _ in $(seq 10); do
    [ "$(writes)" -gt "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# Single Step (the focus is on it) changes the bit display and writes the next pattern, once.
steps=0
single_step_works() {
  local before after logged expected=${full_step[$((steps % 4))]}
  logged=$(writes)
  before=$(snap)
  press space
  after=$(snap)
  steps=$((steps + 1))
  if [ "$(screen differ "$before" "$after")" -gt 0 ]; then
    pass "$1: Single Step changes the bit display"
  else
    fail "$1: Single Step changed nothing on the screen"
  fi
  writes_past "$logged"
  local new
  new=$(tail -n +$((logged + 1)) "$port_log")
  if [ "$new" = "write $expected" ]; then
    pass "$1: Single Step puts $expected on the port"
  else
    fail "$1: Single Step should put $expected on the port, which got: ${new:-nothing}"
  fi
}
# The picture changes by itself while the motor runs: shots a step or less apart (55 ms). The port
# gets new writes, and all since Run (from line run_from of its log) follow the sequence.
runs_on() {
  local first next logged moved=""
  logged=$(writes)
  first=$(snap)
  for _ in 1 2 3 4 5; do
    sleep 0.04
    next=$(snap)
    if [ "$(screen differ "$first" "$next")" -gt 0 ]; then
      moved=yes
      break
    fi
  done
  [ -n "$moved" ] && pass "$1: the motor steps on" || fail "$1: the bit display stands still while running"
  if ! writes_past "$logged"; then
    fail "$1: no write reaches the port while running"
    return
  fi
  local broken
  broken=$(tail -n +$((run_from + 1)) "$port_log" | awk -v row="${full_step[*]}" '
    BEGIN { n = split(row, pattern, " ") }
    $0 != "write " pattern[(NR - 1) % n + 1] { print "write " NR " since Run is \"" $0 "\", not " pattern[(NR - 1) % n + 1]; exit }')
  if [ -z "$broken" ]; then
    pass "$1: the writes go on, $(($(writes) - logged)) new, $(($(writes) - run_from)) since Run, in sequence"
  else
    fail "$1: $broken"
  fi
}

away
# 1. A port whose claim fails: the port notice comes first, over the panel: its maximize button.
# This start ends here; the rest runs on a port that is claimed, which has no notice.
start
if at=$(maximize_button); then
  click_at $at
  alive "maximize on the port notice"
  pass "the port notice's maximize button: the program runs on"
  press Return
  alive "closing the maximized port notice"
else
  fail "no title bar with a maximize button for the port notice: $(grep -v '^\[' "$work/err" | tail -n2)"
  exit 1
fi
kill "$panel_pid"
wait "$panel_pid" 2>/dev/null
gone() { ! screen box "$(snap)" "$background"; }
wait_for gone || { fail "the first start's windows stay on the screen"; exit 1; }

# 2. The panel alone in its normal state, the focus on Single Step: the reference.
start RAVELIN_FAKE_PORT_CLAIM=ok RAVELIN_FAKE_PORT_LOG="$port_log"
at=$(maximize_button) || { fail "the panel's title bar has no maximize button"; exit 1; }
alive "the start on a port that is claimed"
if [ "$(cat "$port_log")" = claim ]; then
  pass "the fake port is claimed, nothing written before the first step"
else
  fail "the port's log before the first step: $(head -c 200 "$port_log")"
fi
settle
press shift+Tab # from Close back to Single Step
at=$(maximize_button) || { fail "the panel's title bar has no maximize button"; exit 1; }
read -r at_x at_y <<<"$at"
normal=$(snap)
read -r box_x box_y box_w box_h < <(screen box "$normal" "$background")
# Inside the title bar and frame of Qt's decoration.
screen cut "$normal" $((box_x + 8)) $((box_y + 40)) $((box_w - 16)) $((box_h - 48)) "$reference"
if bars=$(screen bars "$normal"); then
  pass "the panel in its normal state: $box_w x $box_h at $box_x,$box_y"
else
  fail "the panel in its normal state already shows black bars: $bars"
fi
single_step_works "normal"
# Where the buttons are from the window's top right corner (the restore button of a maximized
# window is where its maximize button was).
right=$((box_x + box_w - at_x))
down=$((at_y - box_y))
normal_size() {
  read -r w h < <(screen box "$(snap)" "$background" | cut -d' ' -f3,4)
  if [ "$w" = "$box_w" ] && [ "$h" = "$box_h" ]; then
    pass "$1: the panel has its normal size again"
  else
    fail "$1: the panel is $w x $h, not $box_w x $box_h"
  fi
}

# 3. Its maximize button, a double click on its title (nothing, in Qt 6.4), the restore button;
# its minimize button, and weston's window switcher to bring it back.
click_at $at
alive "maximize on the panel"
content_matches "maximized by the title bar" && single_step_works "maximized"
click_at 512 "$down" 2
alive "double click on the maximized title"
content_matches "double click on the title"
click_at $((1024 - right)) "$down"
alive "restore on the panel"
normal_size "the restore button"
content_matches "restored" && single_step_works "restored"
click_at $((at_x - 23)) "$at_y" # the button beside maximize
alive "minimize on the panel"
if screen box "$(snap)" "$background" >/dev/null; then
  fail "the minimize button left the panel on the screen"
else
  pass "the minimize button hides the panel, and the program runs on"
fi
press super+Tab
settle
content_matches "minimized and back" && single_step_works "minimized and back"

# 4. weston's shortcuts: full screen and maximize, each and back.
for shortcut in super+shift+f super+shift+m; do
  press "$shortcut"
  settle
  alive "$shortcut"
  content_matches "$shortcut" && single_step_works "$shortcut"
  press "$shortcut"
  settle
  alive "$shortcut again"
  content_matches "$shortcut and back"
done

# Both states at once, by either shortcut while the other holds, then maximize left: weston
# would configure full screen with no size and end the program at its next frame. The panel
# leaves full screen when maximized as well, so each ends in its normal state.
for pair in "super+shift+f super+shift+m" "super+shift+m super+shift+f"; do
  read -r first second <<<"$pair"
  press "$first"
  press "$second"
  settle
  alive "$first, then $second"
  press super+shift+m
  settle
  alive "$first, $second, then super+shift+m"
  normal_size "$first, $second, then super+shift+m"
  content_matches "$first, $second, then super+shift+m" && single_step_works "$first, $second, then super+shift+m"
done

# 5. With the motor running: full screen and back (the texts once stayed black after this).
run_from=$(writes)
press shift+Tab shift+Tab space # Stop, then Run Motor
runs_on "running"
press super+shift+f
settle
content_matches "running, full screen" && runs_on "running, full screen"
press super+shift+f
settle
content_matches "running, back from full screen" && runs_on "running, back from full screen"
press Tab space # Stop Motor
stopped_at=$(writes)

# 6. The About box, from the window menu: its maximize button.
press shift+F10
press Up Up Return # the one before the last: About
if at=$(maximize_button); then
  click_at $at
  alive "maximize on the About box"
  if bars=$(screen bars "$(snap)"); then
    pass "the About box's maximize button: the program runs on, its texts drawn"
  else
    fail "the maximized About box shows black bars: $bars"
  fi
  press Escape
  settle
  content_matches "after the About box"
else
  fail "no About box with a maximize button"
fi

if [ "$(writes)" -eq "$stopped_at" ]; then
  pass "Stop Motor: no write since"
else
  fail "Stop Motor: $(($(writes) - stopped_at)) writes since: $(tail -n1 "$port_log")"
fi

# 7. The motor view, from the window menu (its last item), in front: weston's shortcuts, both
# states at once and left, also in quick succession. The view is resizable: the rule holds for
# every window, not only those of a fixed size.
before_view=$(snap)
press shift+F10
press Up Return
settle
if [ "$(screen differ "$before_view" "$(snap)")" -gt 0 ]; then
  for keys in "super+shift+m super+shift+f super+shift+m" "super+shift+f super+shift+m super+shift+m" \
              "super+shift+m super+shift+f super+shift+m quickly"; do
    read -r -a seq <<<"${keys% quickly}"
    if [ "${keys% quickly}" != "$keys" ]; then
      xdotool key --clearmodifiers --delay 50 "${seq[@]}"
    else
      for key in "${seq[@]}"; do press "$key"; done
    fi
    settle
    alive "the motor view in front: $keys"
    pass "the motor view in front: $keys, and the program runs on"
  done
  # A click on the panel takes the keyboard there, as a window manager under X11 does: Esc then
  # ends the program rather than closing the view. The click goes to a corner of a group box on
  # the panel that the view does not cover (it cannot cover both ends at once).
  view_shown=$(snap)
  found=$(screen find "$view_shown" "$reference")
  read -r cx cy _ <<<"${found:-0 0 0}"
  clicked=""
  for corner in "8 169" "477 169" "477 10"; do
    read -r dx dy <<<"$corner"
    if screen same "$before_view" "$view_shown" $((cx + dx)) $((cy + dy)); then
      click_at $((cx + dx)) $((cy + dy))
      clicked="$((cx + dx)),$((cy + dy))"
      break
    fi
  done
  [ -n "$clicked" ] || fail "the motor view covers every corner of the panel's group boxes"
else
  fail "the motor view did not open from the window menu"
fi

press Escape
for _ in $(seq 50); do kill -0 "$panel_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$panel_pid" 2>/dev/null; then
  if [ -n "${clicked:-}" ] && [ "$(screen differ "$view_shown" "$(snap)")" -gt 0 ] &&
     screen box "$(snap)" "$background" >/dev/null; then
    fail "after a click on the panel at $clicked, Esc did not reach it: the keyboard stayed in the motor view"
  elif screen box "$(snap)" "$background" >/dev/null; then
    fail "Esc did not close the panel"
  else
    fail "the panel closed on Esc, but the program did not end (Qt's Wayland teardown)"
  fi
  kill -9 "$panel_pid"
else
  wait "$panel_pid"
  rc=$?
  [ "$rc" -eq 0 ] && pass "Esc ends the program with 0" || fail "exit $rc: $(grep -v '^\[' "$work/err" | tail -n3)"
fi

# 8. Every close ends the program: the port notice answered with Enter, then the panel closed by
# Esc or by Enter on Close (where its focus starts). Qt 6.4's teardown on Wayland hung in some.
ended=0
for round in 1 2 3 4 5 6; do
  start
  noticed=""
  for _ in 1 2 3 4 5 6; do maximize_button >/dev/null && { noticed=yes; break; }; done # slow under load
  [ -n "$noticed" ] || { fail "close $round: no port notice"; break; }
  press Return
  settle
  if [ $((round % 2)) -eq 1 ]; then press Escape; else press Return; fi
  for _ in $(seq 100); do kill -0 "$panel_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$panel_pid" 2>/dev/null; then
    if screen box "$(snap)" "$background" >/dev/null; then
      fail "close $round: the panel is still on the screen"
    else
      fail "close $round: every window gone, but the program did not end (Qt's Wayland teardown)"
    fi
    kill -9 "$panel_pid"
    wait "$panel_pid" 2>/dev/null
  else
    wait "$panel_pid" && ended=$((ended + 1)) || fail "close $round: exit $?"
  fi
  wait_for gone
done
pass "$ended of 6 closes ended the program with 0"
[ "$failures" -eq 0 ] || exit 1
