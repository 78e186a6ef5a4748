#!/usr/bin/python3
# Works the running panel as a user of Orca does (the pointer on Single Step, then Space on it;
# bit 0 and Reset; the interval typed, Run Motor and Stop Motor clicked; another program brought
# to the front while it runs) and reads what Orca would have spoken from its debug log: the new
# pattern after each change, while running at 10 ms the pattern at most about once a second,
# and nothing while another program is in front; with the motor view open, a new kind of
# warning. Prints one line per check; exits 1 on a failure.
# Usage: orca-panel.py ORCA-DEBUG-LOG
import re
import subprocess
import sys
import time

from atspi import PANEL, Atspi, check, click, descendants, open_panel, wait_for
import atspi

log_path = sys.argv[1]
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'")
STEP = "EVENT MANAGER: object:text-changed:insert for [label | Port Bits:]"


def log():
    with open(log_path, encoding="utf-8", errors="replace") as f:
        return f.read()


def spoken(since=0):
    return SPOKEN.findall(log()[since:])


def hears(words, since=0, seconds=10):
    return wait_for(lambda: any(words in line for line in spoken(since)), seconds)


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


_, panel = open_panel()
controls = {c.get_name(): c for c in descendants(panel) if c.get_role() == Atspi.Role.PUSH_BUTTON}
interval = next(c for c in descendants(panel) if c.get_role() == Atspi.Role.TEXT)

# The first pattern, by the pointer; the second by Space on the focused button, which keeps
# the focus: the user can step again at once.
mark = len(log())
click(controls["Single Step"])
check(hears("notification Port Bits: 0 0 1 1", mark),
      "after Single Step by the pointer Orca says \"notification Port Bits: 0 0 1 1\"")
check(hears("Single Step push button", mark), "and the button that has the focus")
mark = len(log())
key("space")
check(hears("notification Port Bits: 0 1 1 0", mark),
      "after Space on Single Step Orca says \"notification Port Bits: 0 1 1 0\"")
# Within a second of the last one: told when the second ends.
for button, pattern in (("0", "0 1 1 1"), ("Reset", "0 0 0 0")):
    mark = len(log())
    click(controls[button])
    check(hears("notification Port Bits: " + pattern, mark),
          "after %s Orca says \"notification Port Bits: %s\"" % (button, pattern))

# Running at 10 ms for five seconds: about five hundred steps, the pattern heard about once a
# second. Orca may lag behind the steps: what it spoke is counted once it has spoken Stop Motor.
click(interval)
key("ctrl+a")
subprocess.run(["xdotool", "type", "10"], check=True)
# Qt holds each key until Orca has seen it, and a click is not held: it must not overtake them.
check(wait_for(lambda: atspi.text_of(interval) == "10", 10), "the interval reads 10")
mark = len(log())
click(controls["Run Motor"])
time.sleep(5)
click(controls["Stop Motor"])
check(hears("Stop Motor push button", mark, 30), "Stop Motor is heard when it is clicked")
time.sleep(1.5)  # the last pattern of the run is told as its second ends
run = log()[mark:]
steps = run.count(STEP)
patterns = [line for line in SPOKEN.findall(run) if line.startswith("notification Port Bits:")]
# The display itself tells of its text at most four times a second: no flood for Orca to drop
# the announcements in.
check(5 <= steps <= 30, "the motor ran: Orca heard of the display's text %d times" % steps)
check(1 <= len(patterns) <= 7,
      "while it ran Orca spoke the pattern %d times in 5 s: %s" % (len(patterns), patterns))

# With another program in front the running panel is not heard (Orca would speak a notification
# from any program), and it is again once the panel is back in front.
mark = len(log())
click(controls["Run Motor"])
other = subprocess.Popen(["xmessage", "-geometry", "+0+0", "another program"],
                         stderr=subprocess.DEVNULL)
subprocess.run(["xdotool", "search", "--sync", "--name", "^xmessage$", "windowactivate", "--sync"],
               check=True, timeout=10)
check(wait_for(lambda: "window:deactivate [dialog | %s]" % PANEL in log()[mark:], 10),
      "Orca sees the panel leave the front")
# Qt itself takes the window as left a little later (it waits for a focus-in to another of its
# windows), and later still on a loaded machine: what was told until then is not counted.
time.sleep(1)
mark = len(log())
time.sleep(2.5)
away = [line for line in SPOKEN.findall(log()[mark:]) if line.startswith("notification")]
check(not away, "with another program in front the pattern is not spoken: %s" % away)
subprocess.run(["xdotool", "search", "--name", "^%s$" % PANEL, "windowactivate", "--sync"],
               check=True, timeout=10)
other.kill()
mark = len(log())
check(hears("notification Port Bits:", mark), "back in front, the pattern is spoken again")
click(controls["Stop Motor"])

# The motor view open (from the panel's own menu, by the keyboard: Alt+Space is the window
# manager's): a new kind of warning is heard
# through the same notification as the pattern. From 0001 to 0101 nothing holds the rotor.
time.sleep(1.5)
mark = len(log())
subprocess.run(["xdotool", "search", "--name", "^%s$" % PANEL, "windowactivate", "--sync"],
               check=True, timeout=10)
key("shift+F10")
time.sleep(0.5)
subprocess.run(["xdotool", "key", "Up", "Return"], check=True)
check(hears("Motor View", mark), "the motor view opens and Orca names it")
for bit in ("Reset", "0", "2"):
    atspi.press(controls[bit])
    time.sleep(0.2)
check(hears("Motor warning: no holding torque", mark, 15),
      "Orca says \"Motor warning: no holding torque\" when the view sees the coils cancel")

check(atspi.press(controls["Close"]), "Close is pressed through its action")
print("Orca spoke:\n  " + "\n  ".join(spoken()))
sys.exit(1 if atspi.failures else 0)
