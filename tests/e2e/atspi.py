# What the scripts that read the running panel over AT-SPI share: ok/FAIL lines with a count of
# failures, waiting, walking the tree, reading texts, pressing and clicking, and finding the
# panel behind the port notice that the fake port brings.
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# get_action_name is the one name for it that every libatspi 2.x has.
warnings.filterwarnings("ignore", category=DeprecationWarning)

PANEL = "Stepper Motor Drive Controller"
failures = 0


def check(ok, what):
    global failures
    print(("ok: " if ok else "FAIL: ") + what, flush=True)
    if not ok:
        failures += 1
    return ok


def wait_for(find, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    return None


def children(node):
    # A window that closes while the list is read leaves a gap, or an error: skip it.
    found = []
    for i in range(node.get_child_count()):
        try:
            child = node.get_child_at_index(i)
        except GLib.GError:
            child = None
        if child is not None:
            found.append(child)
    return found


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def text_of(node):
    if "Text" not in node.get_interfaces():
        return None
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def press(node):
    if "Action" not in node.get_interfaces():
        return False
    for i in range(Atspi.Action.get_n_actions(node)):
        if Atspi.Action.get_action_name(node, i).lower() == "press":
            return Atspi.Action.do_action(node, i)
    return False


def click(node):
    # With the pointer, as a user does: the control takes the focus too.
    box = node.get_extents(Atspi.CoordType.SCREEN)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                    str(box.y + box.height // 2), "click", "1"], check=True)


def application():
    desktop = Atspi.get_desktop(0)
    return next((a for a in children(desktop) if a.get_name() == "Ravelin"), None)


def window(app, role, name):
    for w in children(app):
        try:
            if w.get_role() == role and w.get_name() == name:
                return w
        except GLib.GError:
            pass  # it closed while being asked
    return None


def answer_port_notice(app):
    # Without the port the program says why, in a box over the panel; it is answered with its OK.
    notice = wait_for(lambda: window(app, Atspi.Role.ALERT, "Ravelin"), 10)
    if notice:
        ok = next((b for b in descendants(notice) if b.get_role() == Atspi.Role.PUSH_BUTTON), None)
        check(ok is not None and ok.get_name() == "OK" and press(ok),
              "the port notice is read as an alert and answered through its OK")
        wait_for(lambda: window(app, Atspi.Role.ALERT, "Ravelin") is None, 10)


def open_panel():
    # The running program and its panel, once the port notice before the panel is answered; the
    # script ends here when either is not to be had.
    Atspi.init()
    app = wait_for(application)
    if not check(app is not None, "Ravelin is on the accessibility bus"):
        sys.exit(1)
    answer_port_notice(app)
    panel = wait_for(lambda: window(app, Atspi.Role.DIALOG, PANEL))
    if not check(panel is not None, "the panel is a dialog named \"%s\"" % PANEL):
        sys.exit(1)
    return app, panel
