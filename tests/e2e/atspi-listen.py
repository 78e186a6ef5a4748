# Listens as a screen reader does, so that the program sends its events: names, descriptions,
# texts and states that change. Runs until killed.
from atspi import Atspi

heard = 0


def on_event(event):
    global heard
    heard += 1


listener = Atspi.EventListener.new(on_event)
for kind in ("object:property-change:accessible-name",
             "object:property-change:accessible-description",
             "object:property-change:accessible-value", "object:text-changed",
             "object:state-changed", "object:children-changed", "window"):
    listener.register(kind)
Atspi.event_main()
