// Paints asked for while a dialog handles an event are done when the handler is through: after
// its own work (a step's port write), in the same dispatch, with no update posted to the event
// loop and so no extra wake-up of it.
#pragma once

#include <vector>

class QWidget;

namespace framework {

// Open for the length of one dispatch. Dispatches nest (a step under a message box); the end of
// each paints all that waits.
class PaintAfterDispatch {
public:
  PaintAfterDispatch();
  ~PaintAfterDispatch();
  PaintAfterDispatch(const PaintAfterDispatch&) = delete;
  PaintAfterDispatch& operator=(const PaintAfterDispatch&) = delete;

  // The widget is painted when an open dispatch ends; with none open, by the event loop as any
  // update.
  static void Ask(QWidget* widget);
  // Paints what waits now: before a modal loop starts inside a handler, which would otherwise
  // hold the picture back until it ends.
  static void PaintWaiting();
  // A widget going away is never painted.
  static void Forget(const QWidget* widget);
};

} // namespace framework
