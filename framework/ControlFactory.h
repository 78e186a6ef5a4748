// Turns a template's controls into widgets on a dialog's window: kind, text, style flags and
// the rectangle in dialog units. Layout, tab order and the default button all follow from it.
#pragma once

#include "framework/ControlList.h"
#include "framework/DialogTemplate.h"
#include "framework/DialogUnits.h"

#include <functional>

class QWidget;

namespace framework {

struct ControlEvents {
  std::function<void(unsigned id)> clicked; // a push button or radio button was clicked
  // A radio button was checked by its click: the others of its group are to be cleared, as
  // Qt's own exclusivity is off.
  std::function<void(unsigned id)> radioChecked;
};

// Builds the controls as children of window, each watched by window's event filter, and
// returns them resolved by id.
ControlList BuildControls(const DialogTemplate& dialog, QWidget* window, BaseUnits units,
                          const ControlEvents& events);

} // namespace framework
