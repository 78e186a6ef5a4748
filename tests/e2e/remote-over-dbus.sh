#!/usr/bin/env bash
# The real program with --remote on a private session bus, in an X window under Xvfb, on the fake
# port: a table of calls through ravelin --call, busctl and gdbus, each checked against the bytes
# the fake port was given and the properties; Move's exact steps; the pacing of
# PropertiesChanged; a call while a box is open; a second --remote; introspection against the
# installed XML.
# Usage: remote-over-dbus.sh PATH-TO-Ravelin PATH-TO-org.ravelin.Motor1.xml
set -uo pipefail
exe=$1
xml=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool dbus-run-session dbus-monitor busctl gdbus python3; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (make test installs it)"; exit 1; }
done
if [ -z "${RAVELIN_FAKE_PORT:-}" ]; then
  exec "$here/with-fake-port" "$here/under-xvfb.sh" dbus-run-session -- "$0" "$@"
fi
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "FAIL: no private session bus"; exit 1; }

. "$here/common.sh"
export RAVELIN_FAKE_PORT_CLAIM=ok RAVELIN_FAKE_PORT_LOG=$work/port.log
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
name=org.ravelin.Ravelin
path=/org/ravelin/Ravelin
iface=org.ravelin.Motor1

"$exe" --remote 2>"$work/panel.err" &
panel=$!
pids+=("$panel")
wait_for busctl --user status "$name" || { fail "the panel took no name on the bus"; cat "$work/panel.err"; exit 1; }
wait_for xdotool search --onlyvisible --name 'remote control on' ||
  fail "the title does not say the panel is remote-controlled"

call() { "$exe" --call "$@" 2>"$work/call.err" >"$work/call.out"; }
prop() { "$exe" --call "$1" 2>/dev/null; }
writes() { grep -c '^write' "$work/port.log" 2>/dev/null || true; }
# The bytes written since the last look, space-separated.
seen=0
new_bytes() {
  local all
  all=$(grep '^write' "$work/port.log" 2>/dev/null | awk '{print $2}')
  echo "$all" | tail -n +$((seen + 1)) | tr '\n' ' ' | sed 's/ *$//'
  seen=$(echo "$all" | grep -c .)
}

# name | call | exit status | what it prints (out, or the error's text) | bytes | properties after
rows=(
  "single step|SingleStep|0||3|Pattern=3 Running=false"
  "toggle a bit|ToggleBit 3|0||11|Pattern=11"
  "a bit that is not there|ToggleBit 4|1|There is no coil line 4: the lines are 0 to 3.||Pattern=11"
  "reset|Reset|0||0|Pattern=0"
  "interval too short|SetInterval 9|1|Please enter an integer between 10 and 1000.||IntervalMs=55"
  "interval too long|SetInterval 1001|1|Please enter an integer between 10 and 1000.||IntervalMs=55"
  "interval|SetInterval 10|0|||IntervalMs=10"
  "bad step mode|SetStepMode quarter|1|Unknown step mode \"quarter\": half or full.||StepMode=full"
  "bad direction|SetDirection up|1|Unknown direction \"up\": forward or reverse.||Direction=forward"
  "half step|SetStepMode half|0|||StepMode=half"
  "half step single|SingleStep|0||1|Pattern=1"
  "full step|SetStepMode full|0|||StepMode=full"
  "reverse|SetDirection reverse|0|||Direction=reverse"
  "forward|SetDirection forward|0|||Direction=forward"
  "move 200|Move 200|0|200|$(for _ in $(seq 50); do printf '3 6 12 9 '; done | sed 's/ $//')|Running=false Direction=forward"
  "move -5|Move -5|0|5|1 8 4 2 1|Running=false Direction=reverse Pattern=1"
  "move 0|Move 0|1|Move needs a number of steps other than 0.||Running=false"
  "no such method|Jump|2|unknown method or property 'Jump'; --call help lists them||"
  "argument missing|SetInterval|2|SetInterval takes one whole number||"
)
for row in "${rows[@]}"; do
  IFS='|' read -r what words status said bytes props <<< "$row"
  new_bytes >/dev/null
  read -r -a argv <<< "$words"
  call "${argv[@]}"
  got=$?
  [ "$got" = "$status" ] || fail "$what: exit status $got, not $status ($(cat "$work/call.err"))"
  if [ -n "$said" ]; then
    out=$(cat "$work/call.out" "$work/call.err")
    [[ $out == *"$said"* ]] || fail "$what: said '$out', not '$said'"
  fi
  got_bytes=$(new_bytes)
  [ "$got_bytes" = "$bytes" ] || fail "$what: the port got '$got_bytes', not '$bytes'"
  for p in $props; do
    value=$(prop "${p%%=*}")
    [ "$value" = "${p#*=}" ] || fail "$what: ${p%%=*} is $value, not ${p#*=}"
  done
  pass "$what"
done

# Move counts timer steps: the model's Steps moves by exactly as many.
call Move 4 # from a pattern of the forward full-step row: each step is a full one
before=$(prop Steps)
call Move 8
after=$(prop Steps)
[ "$(python3 -c "print($after - $before == 8)")" = True ] || fail "Move 8 took Steps from $before to $after"

# Every call is one line on stderr, with who made it.
grep -q "remote Move(200) from :1\.[0-9]*: done" "$work/panel.err" || fail "no stderr line for Move(200)"
grep -q "remote ToggleBit(4) from :1\.[0-9]*: refused: There is no coil line 4" "$work/panel.err" ||
  fail "no stderr line for the refused ToggleBit(4)"
grep -q "remote Move ended after 200 steps" "$work/panel.err" || fail "no stderr line for Move's end"

# busctl and gdbus, as the guide shows them.
busctl --user call "$name" "$path" "$iface" SetDirection s forward || fail "busctl call"
[ "$(busctl --user get-property "$name" "$path" "$iface" Direction)" = 's "forward"' ] ||
  fail "busctl get-property Direction"
gdbus call --session --dest "$name" --object-path "$path" --method "$iface.SetInterval" 20 >/dev/null ||
  fail "gdbus call SetInterval"
[ "$(prop IntervalMs)" = 20 ] || fail "gdbus's SetInterval did not reach the panel"
err=$(busctl --user call "$name" "$path" "$iface" SetInterval u 5 2>&1) &&
  fail "busctl: SetInterval 5 was not refused"
[[ $err == *"Please enter an integer between 10 and 1000."* ]] || fail "busctl's refusal says '$err'"
pass "busctl and gdbus"

# Run and Stop; bits and Reset are refused while running, and write nothing.
call SetInterval 10
call Run || fail "Run: $(cat "$work/call.err")"
[ "$(prop Running)" = true ] || fail "Run: not running"
stepped() { [ "$(writes)" -gt "$((seen + 5))" ]; }
wait_for stepped || fail "Run: no steps"
call Reset && fail "Reset while running was not refused"
grep -q 'ignored until Stop Motor' "$work/call.err" || fail "Reset's refusal says $(cat "$work/call.err")"
call Stop || fail "Stop"
[ "$(prop Running)" = false ] || fail "Stop: still running"
new_bytes >/dev/null
sleep 0.3
[ -z "$(new_bytes)" ] || fail "the port was written after Stop"
pass "run, refusals while running, stop"

# The panel's Stop Motor ends a remote Move early: Move waits, then says so.
call SetInterval 50
"$exe" --call Move 100000 >"$work/move.out" 2>"$work/move.err" &
mover=$!
running() { [ "$(prop Running)" = true ]; }
wait_for running || fail "the long Move did not start"
window=$(xdotool search --onlyvisible --name 'remote control on' | head -n1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
# Stop Motor: from Close, the tab order is 0 1 2 3 Reset, the box, Run Motor, Stop Motor.
xdotool key --clearmodifiers Tab Tab Tab Tab Tab Tab Tab Tab space
wait "$mover"
status=$?
[ "$status" = 1 ] || fail "a Move ended by Stop Motor exits $status, not 1"
grep -q 'ended after [0-9]* of 100000 steps' "$work/move.err" ||
  fail "the stopped Move says '$(cat "$work/move.err")'"
[ "$(prop Running)" = false ] || fail "Stop Motor did not stop the remote Move"
pass "Stop Motor ends a remote Move ($(cat "$work/move.out") steps)"

# PropertiesChanged while running at 10 ms: at most ten a second, the last value right.
dbus-monitor --session --monitor "type='signal',sender='$name',member='PropertiesChanged'" \
  >"$work/monitor" 2>/dev/null &
monitor=$!
pids+=("$monitor")
sleep 0.5 # the end of the Move above may still come, paced
call SetInterval 10
call Run
sleep 3
call Stop
sleep 0.5
kill "$monitor"
# The times are the monitor's, when each signal reached it: a signal held up on a busy machine
# comes closer to the next, so the rule is checked over the whole run, where such delays cannot
# add up: N signals sent at least 100 ms apart span at least (N - 1) x 100 ms, less one delay.
if python3 - "$work/monitor" "$(prop Pattern)" "$work/pacing" <<'EOF'; then
import re, sys
times, patterns, running = [], [], []
for block in open(sys.argv[1]).read().split("signal time=")[1:]:
    if "member=PropertiesChanged" not in block.split("\n")[0]:
        continue  # the monitor's own NameAcquired and NameLost
    times.append(float(block.split()[0]))
    m = re.search(r'string "Pattern"\s+variant\s+byte (\d+)', block)
    if m: patterns.append(int(m.group(1)))
    m = re.search(r'string "Running"\s+variant\s+boolean (\w+)', block)
    if m: running.append(m.group(1))
gaps = [b - a for a, b in zip(times, times[1:])]
span = times[-1] - times[0] if len(times) > 1 else 0
worst = max((sum(1 for t in times if s <= t < s + 1) for s in times), default=0)
report = f"{len(times)} signals over {span:.2f} s, at most {worst} in any second, shortest gap {min(gaps, default=0)*1000:.1f} ms, last Pattern {patterns[-1] if patterns else None}, Running {running}"
open(sys.argv[3], "w").write(report)
print("pacing:", report)
ok = len(times) >= 20 and span >= (len(times) - 1) * 0.1 - 0.15 and patterns and \
     patterns[-1] == int(sys.argv[2]) and "true" in running and running[-1] == "false"
sys.exit(0 if ok else 1)
EOF
  pass "PropertiesChanged pacing"
else
  fail "PropertiesChanged pacing: $(cat "$work/pacing")"
fi

# A call while the panel's validation box is open is refused, and the call that raised it hears
# the box's text; the box stays for the operator.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
# Focus is on Stop Motor: back two to the interval box.
xdotool key --clearmodifiers shift+Tab shift+Tab ctrl+a
xdotool type --delay 50 5
call Run && fail "Run with 5 in the interval box was not refused"
grep -q 'Please enter an integer between 10 and 1000.' "$work/call.err" ||
  fail "Run's refusal says '$(cat "$work/call.err")'"
wait_for xdotool search --onlyvisible --name '^Ravelin$' || fail "no validation box on the panel"
new_bytes >/dev/null
for words in SingleStep "SetInterval 100" "Move 3" Stop; do
  read -r -a argv <<< "$words"
  call "${argv[@]}" && fail "$words under the box was not refused"
  grep -q 'A message box is open on the panel' "$work/call.err" ||
    fail "$words under the box says '$(cat "$work/call.err")'"
done
[ -z "$(new_bytes)" ] || fail "a call under the box wrote to the port"
[ "$(prop Running)" = false ] || fail "a call under the box started the motor"
box=$(xdotool search --onlyvisible --name '^Ravelin$' | head -n1)
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
xdotool key --clearmodifiers Return
wait_for sh -c "! xdotool search --onlyvisible --name '^Ravelin\$'" || fail "the box did not close"
call SetInterval 100 || fail "SetInterval after the box: $(cat "$work/call.err")"
[ "$(prop IntervalMs)" = 100 ] || fail "the interval box does not show 100"
pass "calls while a box is open are refused"

# A second --remote says so and runs without.
"$exe" --remote 2>"$work/second.err" &
second=$!
pids+=("$second")
wait_for grep -q 'another Ravelin already takes remote calls' "$work/second.err" ||
  fail "the second --remote did not say that it runs without: $(cat "$work/second.err")"
kill "$second" 2>/dev/null
call SingleStep || fail "the first panel lost its name to the second"
pass "a second --remote runs without"

# Introspection holds the installed interface, element for element.
busctl --user introspect --xml-interface "$name" "$path" >"$work/introspected.xml" ||
  fail "no introspection"
python3 - "$work/introspected.xml" "$xml" <<'EOF' || fail "introspection differs from the installed XML"
import sys, xml.etree.ElementTree as ET
def ours(path):
    root = ET.parse(path).getroot()
    i = [e for e in root.iter("interface") if e.get("name") == "org.ravelin.Motor1"][0]
    return sorted((c.tag, c.get("name"), c.get("type"), c.get("access"),
                   tuple((a.get("name"), a.get("type"), a.get("direction") or ("in" if c.tag == "method" else None))
                         for a in c.iter("arg"))) for c in i)
a, b = ours(sys.argv[1]), ours(sys.argv[2])
if a != b:
    print("introspected:", a, "\ninstalled:", b)
sys.exit(a != b)
EOF
pass "introspection matches the installed XML"

# Nothing but the session bus: no socket of the panel listens anywhere.
if listening=$(ss -lxnp 2>/dev/null | grep "pid=$panel," ; ss -ltunp 2>/dev/null | grep "pid=$panel,"); then
  [ -z "$listening" ] || fail "the panel listens: $listening"
fi

kill "$panel"
[ "$failures" -eq 0 ] || { echo "--- panel's stderr"; cat "$work/panel.err"; exit 1; }
echo "all passed"
