#!/usr/bin/env bash
# The real program under a window manager (openbox on Xvfb): the panel is centred on the work
# area and the About box over the panel by their frames, and no window offers to be maximized;
# the motor view beside the panel; with --motor-view at 1024 x 768 the pair side by side, each
# readout of the view with its height over AT-SPI (a private session bus with its AT-SPI bus).
# Usage: frame-under-openbox.sh PATH-TO-Ravelin
set -uo pipefail
exe=$1
for tool in Xvfb openbox xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (make test installs it)"; exit 1; }
done
fake_port_run=$(dirname "$0")/with-fake-port
"$fake_port_run" true || { echo "SKIP: no mount namespace can be made here"; exit 77; }

. "$(dirname "$0")/atspi-session.sh" "$@" # Xvfb at 1024 x 768, and common.sh
window() { xdotool search --onlyvisible --name "$1" | head -n1; }
press() { xdotool key --clearmodifiers "$@"; sleep 0.3; }
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  { fail "openbox did not start"; exit 1; }

# The frame's rectangle on screen: x y width height.
frame_of() {
  local w=$1 x y width height left right top bottom
  read -r left right top bottom < <(xprop -id "$w" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  x=$(xwininfo -id "$w" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$w" | sed -n 's/.*Absolute upper-left Y: *//p')
  width=$(xwininfo -id "$w" | sed -n 's/.*Width: *//p')
  height=$(xwininfo -id "$w" | sed -n 's/.*Height: *//p')
  echo $((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))
}
# Centred over a rectangle (x y width height) within a pixel, as integer halves round.
centred_over() {
  local fx=$1 fy=$2 fw=$3 fh=$4 ox=$5 oy=$6 ow=$7 oh=$8 dx dy
  dx=$(((2 * fx + fw) - (2 * ox + ow)))
  dy=$(((2 * fy + fh) - (2 * oy + oh)))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}
# Two rectangles (x y w h each) that share no pixel.
clear_of() {
  (( $1 + $3 <= $5 || $5 + $7 <= $1 || $2 + $4 <= $6 || $6 + $8 <= $2 ))
}
within_work() {
  (( $1 >= wx && $2 >= wy && $1 + $3 <= wx + ww && $2 + $4 <= wy + wh ))
}
# No maximize: not an action the window manager allows, and not asked for in the Motif hints.
no_maximize() {
  local w=$1 what=$2 motif functions decorations
  if xprop -id "$w" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE; then
    fail "$what may be maximized: $(xprop -id "$w" _NET_WM_ALLOWED_ACTIONS)"
    return
  fi
  motif=$(xprop -id "$w" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
  read -r _ functions decorations _ <<<"$motif"
  # Functions: minimize 0x8, maximize 0x10; decorations: minimize 0x20, maximize 0x40.
  if (( (functions & 0x18) || (decorations & 0x60) )); then
    fail "$what asks for minimize or maximize: _MOTIF_WM_HINTS $motif"
  else
    pass "$what offers no maximize and asks for no minimize or maximize buttons"
  fi
}

TMPDIR=$work "$fake_port_run" "$exe" >"$work/out" 2>"$work/err" &
panel_pid=$!
pids+=("$panel_pid")
wait_for window "^Ravelin$" || { fail "no port notice: $(cat "$work/err")"; exit 1; }
notice=$(window "^Ravelin$")
no_maximize "$notice" "the port notice"
press Return
wait_for sh -c "! xdotool search --onlyvisible --name '^Ravelin$'" || fail "the notice did not close"

panel=$(window "^Stepper Motor Drive Controller$")
wait_for sh -c "xprop -id $panel _NET_FRAME_EXTENTS | grep -q ="
sleep 0.3
read -r px py pw ph < <(frame_of "$panel")
read -r wx wy ww wh _ < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')
if centred_over "$px" "$py" "$pw" "$ph" "$wx" "$wy" "$ww" "$wh"; then
  pass "the panel's frame is centred on the work area: $pw x $ph at $px,$py"
else
  fail "the panel's frame $pw x $ph at $px,$py is not centred on the work area $ww x $wh at $wx,$wy"
fi
no_maximize "$panel" "the panel"

press shift+F10
press Up Up Return # the one before the last: About
if wait_for window "^About Ravelin$"; then
  about=$(window "^About Ravelin$")
  wait_for sh -c "xprop -id $about _NET_FRAME_EXTENTS | grep -q ="
  sleep 0.3
  read -r ax ay aw ah < <(frame_of "$about")
  if centred_over "$ax" "$ay" "$aw" "$ah" "$px" "$py" "$pw" "$ph"; then
    pass "the About box's frame is centred over the panel's: $aw x $ah at $ax,$ay"
  else
    fail "the About box's frame $aw x $ah at $ax,$ay is not centred over the panel's ($pw x $ph at $px,$py)"
  fi
  no_maximize "$about" "the About box"
  press Escape
else
  fail "the About box did not open from the window menu"
fi

# The motor view, the last item: it covers none of the panel (which may move to make room
# beside it), within the work area; Esc closes it and leaves the panel.
press shift+F10
press Up Return
if wait_for window "^Motor View"; then
  view=$(window "^Motor View")
  wait_for sh -c "xprop -id $view _NET_FRAME_EXTENTS | grep -q ="
  sleep 0.5
  read -r vx vy vw vh < <(frame_of "$view")
  read -r px py pw ph < <(frame_of "$panel")
  if clear_of "$vx" "$vy" "$vw" "$vh" "$px" "$py" "$pw" "$ph" && within_work "$vx" "$vy" "$vw" "$vh" &&
     within_work "$px" "$py" "$pw" "$ph"; then
    pass "the motor view's frame ($vw x $vh at $vx,$vy) covers none of the panel's ($pw x $ph at $px,$py), both within the work area"
  else
    fail "the motor view's frame $vw x $vh at $vx,$vy and the panel's $pw x $ph at $px,$py overlap or leave the work area ($ww x $wh at $wx,$wy)"
  fi
  press Escape
  wait_for sh -c "! xdotool search --onlyvisible --name '^Motor View'" || fail "Esc left the motor view open"
  xdotool windowactivate --sync "$panel" 2>/dev/null; sleep 0.3
  press shift+F10
  press Up Return
  if wait_for window "^Motor View"; then
    sleep 0.5
    read -r rx ry _ _ < <(frame_of "$(window "^Motor View")")
    [ "$rx,$ry" = "$vx,$vy" ] && pass "reopened where it was: $rx,$ry" ||
      fail "reopened at $rx,$ry, not where it was ($vx,$vy)"
    press Escape
    xdotool windowactivate --sync "$panel" 2>/dev/null; sleep 0.3
  else
    fail "the motor view did not open again"
  fi
else
  fail "the motor view did not open from the window menu"
fi
press Escape
for _ in $(seq 50); do kill -0 "$panel_pid" 2>/dev/null || break; sleep 0.1; done
wait "$panel_pid"
rc=$?
[ "$rc" -eq 0 ] && pass "Esc ends the program with 0" || fail "exit $rc"

# With --motor-view the two come up together, side by side, the pair centred on the work area
# (1024 x 768 holds both), the view covering none of the panel.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 TMPDIR=$work "$fake_port_run" "$exe" --motor-view \
  >"$work/out" 2>"$work/err" &
panel_pid=$!
pids+=("$panel_pid")
wait_for window "^Ravelin$" && press Return
# Side by side, centred, clear of each other: the pair settles once both frames are known.
pair_settled() {
  read -r px py pw ph < <(frame_of "$panel")
  read -r vx vy vw vh < <(frame_of "$view")
  pair_middle=$(((px + vx + vw) / 2))
  clear_of "$vx" "$vy" "$vw" "$vh" "$px" "$py" "$pw" "$ph" && within_work "$vx" "$vy" "$vw" "$vh" &&
    within_work "$px" "$py" "$pw" "$ph" && [ "$vx" -gt "$px" ] &&
    [ "$pair_middle" -ge $((wx + ww / 2 - 2)) ] && [ "$pair_middle" -le $((wx + ww / 2 + 2)) ]
}
if wait_for window "^Motor View"; then
  view=$(window "^Motor View")
  panel=$(window "^Stepper Motor Drive Controller$")
  wait_for sh -c "xprop -id $view _NET_FRAME_EXTENTS | grep -q ="
  if wait_for pair_settled; then
    pass "--motor-view: the pair side by side, centred ($pw x $ph at $px,$py and $vw x $vh at $vx,$vy)"
  else
    fail "--motor-view: panel $pw x $ph at $px,$py and view $vw x $vh at $vx,$vy are not clear of each other, side by side and centred in the work area ($ww x $wh at $wx,$wy)"
  fi
  timeout 60 "$python" "$here/atspi-view-readouts.py" || failures=$((failures + 1))
else
  fail "--motor-view opened no motor view: $(cat "$work/err")"
fi
kill "$panel_pid" 2>/dev/null
wait "$panel_pid" 2>/dev/null
[ "$failures" -eq 0 ] || exit 1
