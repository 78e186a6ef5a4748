#!/usr/bin/python3
# Reads the running panel over AT-SPI as a screen reader does: roles, names, descriptions and
# texts; presses Single Step with the mouse (xdotool) and hears the bit display change; opens the
# motor view from the system menu with the keyboard and reads its readouts after two more steps;
# runs the motor at 10 ms and hears the display change no more than four times a second; closes
# the panel through its Close button's action. Prints one line per check; exits 1 on a failure.
import subprocess
import sys
import time

from atspi import (Atspi, GLib, check, children, click, descendants, open_panel, press, text_of,
                   wait_for)
import atspi

app, panel = open_panel()
controls = list(descendants(panel))


def find(role, name):
    return [c for c in controls if c.get_role() == role and c.get_name() == name]


# (role, name, description, text); None where the screen reader has nothing more to read.
R = Atspi.Role
expected = [
    (R.PUSH_BUTTON, "0", "Toggles coil line 0 (port data line D0) while the motor is stopped", None),
    (R.PUSH_BUTTON, "1", "Toggles coil line 1 (port data line D1) while the motor is stopped", None),
    (R.PUSH_BUTTON, "2", "Toggles coil line 2 (port data line D2) while the motor is stopped", None),
    (R.PUSH_BUTTON, "3", "Toggles coil line 3 (port data line D3) while the motor is stopped", None),
    (R.PUSH_BUTTON, "Reset",
     "Turns every coil line off and starts the step sequence over, while the motor is stopped", None),
    (R.PUSH_BUTTON, "Single Step", "Moves the motor one step in the chosen step mode and direction",
     None),
    (R.RADIO_BUTTON, "Half Step", "Steps in half steps: a sequence of eight coil patterns", None),
    (R.RADIO_BUTTON, "Full Step", "Steps in full steps: a sequence of four coil patterns", None),
    (R.RADIO_BUTTON, "Forward", "Steps through the sequence forward", None),
    (R.RADIO_BUTTON, "Reverse", "Steps through the sequence in reverse", None),
    (R.PUSH_BUTTON, "Run Motor", "Steps the motor once every timer interval until Stop Motor", None),
    (R.PUSH_BUTTON, "Stop Motor", "Stops stepping; the coil lines keep their pattern", None),
    (R.PUSH_BUTTON, "Close", "Stops stepping and closes Ravelin", None),
    (R.TEXT, "Timer Interval (ms):", "Time between two steps while the motor runs, 10 to 1000 ms",
     "55"),
    (R.LABEL, "Port Bits:", "Coil lines 3, 2, 1 and 0, from left to right", "0 0 0 0"),
]
for role, name, description, text in expected:
    found = find(role, name)
    what = "%s \"%s\"" % (role.value_nick, name)
    if not check(len(found) >= 1, what + " is there"):
        continue
    node = found[0]
    check(node.get_description() == description,
          "%s reads \"%s\"" % (what, node.get_description()))
    if text is not None:
        check(text_of(node) == text, "%s shows \"%s\"" % (what, text_of(node)))

radios = [c for c in controls if c.get_role() == R.RADIO_BUTTON]
check(len(radios) == 4, "four radio buttons, no check boxes: %d radio, %d check" %
      (len(radios), len([c for c in controls if c.get_role() == R.CHECK_BOX])))
checked = sorted(r.get_name() for r in radios if r.get_state_set().contains(Atspi.StateType.CHECKED))
check(checked == ["Forward", "Full Step"], "checked: %s" % checked)

display = next((c for c in find(R.LABEL, "Port Bits:") if text_of(c) != "Port Bits:"), None)
labels = []
if display:
    for relation in display.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            labels += [relation.get_target(i) for i in range(relation.get_n_targets())]
check([text_of(label) for label in labels] == ["Port Bits:"],
      "the bit display is labelled by \"Port Bits:\"")

# Single Step, pressed with the mouse; the display tells of its new text.
heard = []


def on_text_changed(event):
    if event.source == display:
        heard.append((event.type, event.any_data))


def display_told():
    return [text for kind, text in heard if kind.endswith("insert")]


context = GLib.MainContext.default()


def listen(seconds, until=lambda: False):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and not until():
        context.iteration(False)
        time.sleep(0.01)


listener = Atspi.EventListener.new(on_text_changed)
listener.register("object:text-changed")
step = find(R.PUSH_BUTTON, "Single Step")[0]
click(step)
listen(10, lambda: display_told())
listener.deregister("object:text-changed")
check(text_of(display) == "0 0 1 1", "after Single Step the display shows \"%s\"" % text_of(display))
check(("object:text-changed:insert", "0 0 1 1") in heard,
      "the display told of its change: %s" % heard)

# The motor view, opened from the system menu with the keyboard: Alt+Space, then its item, the
# last. The keys go to the panel, under the pointer since the click.
subprocess.run(["xdotool", "key", "--clearmodifiers", "alt+space"], check=True)
time.sleep(0.5)
subprocess.run(["xdotool", "key", "Up", "Return"], check=True)
view = wait_for(lambda: next((w for w in children(app)
                              if (w.get_name() or "").startswith("Motor View")), None), 10)
if check(view is not None, "the system menu opened the motor view \"%s\"" %
         (view.get_name() if view else None)):
    simulated = view.get_name() == "Motor View (simulated)"
    check(simulated or view.get_name() == "Motor View", "its title says whether a port is there")
    parts = list(descendants(view))
    banner = [c for c in parts if text_of(c) == "simulated: no port"]
    check(bool(banner) == simulated, "\"simulated: no port\" at the top as in the title")

    def readout(name):
        found = [c for c in parts if c.get_role() == R.LABEL and c.get_name() == name]
        return found[0] if found else None

    told = []

    def on_steps_changed(event):
        if event.source == readout("Steps"):
            told.append(event.any_data)

    steps_listener = Atspi.EventListener.new(on_steps_changed)
    steps_listener.register("object:text-changed")
    # The pattern the port holds (0011, from the Single Step before) sets the rotor's reference
    # as the view opens; each Single Step after it is a full step.
    for _ in range(2):
        press(step)
        time.sleep(0.3)
    expected_readouts = {"Steps": "2", "Angle": "3.60\u00b0", "Revolutions": "0.010",
                         "Speed": None, "Pattern": "1100 (0x0C)", "Warning": "none"}
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and text_of(readout("Steps")) != "2":
        context.iteration(False)
        time.sleep(0.01)
    for name, want in expected_readouts.items():
        node = readout(name)
        if not check(node is not None, "the readout \"%s\" is there" % name):
            continue
        got = text_of(node)
        if want is None:
            check(got.endswith(" rpm") and "steps/s" in got, "%s reads \"%s\"" % (name, got))
        else:
            check(got == want, "%s reads \"%s\"" % (name, got))
    for _ in range(50):
        context.iteration(False)
        time.sleep(0.01)
    steps_listener.deregister("object:text-changed")
    check("2" in told, "the Steps readout told of its change: %s" % told)
    drawing = next((c for c in parts if c.get_name() == "Motor"), None)
    description = drawing.get_description() if drawing else None
    check(description == "Coils on: line 2 (pin 4), line 3 (pin 5). Rotor pointing at 3.60 degrees.",
          "the drawing reads \"%s\" (%s)" % (description, drawing.get_role().value_nick if drawing else None))
    check(any(c.get_role() == R.PUSH_BUTTON and c.get_name() == "Zero" for c in parts),
          "the Zero button is there")
    # On Linux Qt names a combo box by its text; its label comes through the relation.
    choice = next((c for c in parts if c.get_role() == R.COMBO_BOX), None)
    labels = []
    if choice:
        for relation in choice.get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                labels += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
    check(choice is not None and choice.get_name() == "200" and labels == ["Steps per revolution:"],
          "the steps per revolution read \"%s\", labelled by %s" %
          (choice.get_name() if choice else None, labels))

# Running at 10 ms for two seconds: some two hundred patterns, told at most four times a second
# (a screen reader drops events in a flood), and the last one always.
interval = find(R.TEXT, "Timer Interval (ms):")[0]
Atspi.EditableText.set_text_contents(interval, "10")
heard.clear()
listener.register("object:text-changed")
press(find(R.PUSH_BUTTON, "Run Motor")[0])
listen(2)
press(find(R.PUSH_BUTTON, "Stop Motor")[0])
listen(1)
check(2 <= len(display_told()) <= 12,
      "running, the display told of %d texts in 2 s" % len(display_told()))
check(display_told() and display_told()[-1] == text_of(display),
      "the last told is the one it shows: %s" % (display_told()[-1:], ))
listener.deregister("object:text-changed")

close = find(R.PUSH_BUTTON, "Close")
check(len(close) == 1 and press(close[0]), "Close is pressed through its action")
sys.exit(1 if atspi.failures else 0)
