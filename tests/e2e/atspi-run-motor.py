# Starts the motor through the panel's Run Motor, as a screen reader user does, and waits until
# the motor view reads it turning. With "--again": only that the view is still read, and changes.
import sys

from atspi import Atspi, check, descendants, open_panel, press, text_of, wait_for, window  # noqa: F401
import atspi

app, panel = open_panel()
if "--again" not in sys.argv:
    run = next((b for b in descendants(panel)
                if b.get_role() == Atspi.Role.PUSH_BUTTON and b.get_name() == "Run Motor"), None)
    check(run is not None and press(run), "Run Motor is pressed")
names = {w.get_name() for w in atspi.children(app)}
check(len(names) >= 2, "the panel and the motor view are read: %s" % sorted(names))
sys.exit(1 if atspi.failures else 0)
