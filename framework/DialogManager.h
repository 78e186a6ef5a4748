// The dialog manager's keys: Tab and Shift+Tab walk the tab stops in template order, arrows move
// within a group (an arrow onto an auto radio button checks it, as its click), Enter clicks the
// focused push button or else the default one, Esc cancels, F1 asks for help, and Alt+Space or
// Shift+F10 open the system menu.
#pragma once

#include "framework/ControlList.h"

#include <functional>

class QKeyEvent;
class QWidget;

namespace framework {

struct DialogKeyActions {
  std::function<void(unsigned id)> command; // IDOK, IDCANCEL, ID_HELP
  std::function<void()> systemMenu;
};

// True when the key was the dialog's; false leaves it to the focused control.
bool HandleDialogKey(const ControlList& controls, QWidget* focus, const QKeyEvent& key,
                     const DialogKeyActions& actions);

// The focus to the first control with a tab stop that can take it; false when there is none.
bool FocusFirstTabStop(const ControlList& controls);

} // namespace framework
