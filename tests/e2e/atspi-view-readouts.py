#!/usr/bin/python3
# Reads the open motor view over AT-SPI as laid out on screen: every readout has its height and
# none overlaps the next, down the view; the line that says no port is there has its height too.
# Prints one line per check; exits 1 on a failure.
import sys

from atspi import Atspi, GLib, application, check, children, descendants, wait_for
import atspi

NAMES = ["Steps", "Angle", "Revolutions", "Speed", "Pattern", "Warning", "Since Zero", "Port"]

Atspi.init()
app = wait_for(application)
if not check(app is not None, "Ravelin is on the accessibility bus"):
    sys.exit(1)
view = wait_for(lambda: next((w for w in children(app)
                              if (w.get_name() or "").startswith("Motor View")), None))
if not check(view is not None, "the motor view is on the bus"):
    sys.exit(1)


def boxes():
    # Each readout's box on screen, in the order of NAMES; None until all are there.
    try:
        found = {c.get_name(): c for c in descendants(view)
                 if c.get_role() == Atspi.Role.LABEL and c.get_name() in NAMES}
        if len(found) < len(NAMES):
            return None
        return [found[name].get_extents(Atspi.CoordType.SCREEN) for name in NAMES]
    except GLib.GError:
        return None  # laid out again while being read


def sound(found):
    if not found or any(box.height <= 0 or box.width <= 0 for box in found):
        return False
    return all(above.y + above.height <= below.y for above, below in zip(found, found[1:]))


# Laid out before it is shown; a moment more while the bridge takes in the last geometry.
wait_for(lambda: sound(boxes()), 10)
found = boxes()
if check(found is not None, "the readouts %s are there" % ", ".join(NAMES)):
    for name, box, below in zip(NAMES, found, found[1:] + [None]):
        check(box.height > 0 and box.width > 0,
              "%s stands %d x %d at %d,%d" % (name, box.width, box.height, box.x, box.y))
        if below is not None:
            check(box.y + box.height <= below.y,
                  "%s ends at %d, above the next readout (at %d)" %
                  (name, box.y + box.height, below.y))
# Without a port the view says so at its top, in a line of its own height.
banner = next((c for c in descendants(view) if c.get_role() == Atspi.Role.LABEL and
               atspi.text_of(c) == "simulated: no port"), None)
if check(banner is not None, "\"simulated: no port\" is there"):
    box = banner.get_extents(Atspi.CoordType.SCREEN)
    check(box.height > 0 and (found is None or box.y + box.height <= found[0].y),
          "\"simulated: no port\" stands %d x %d at %d,%d, above the readouts" %
          (box.width, box.height, box.x, box.y))
sys.exit(1 if atspi.failures else 0)
