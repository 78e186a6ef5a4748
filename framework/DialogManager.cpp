/*
 * Decides which key presses belong to the dialog and acts on them by moving the focus, clicking a
 * button or calling one of the supplied actions. HandleDialogKey picks the case from the key and
 * its modifiers, then leaves movement to MoveTabFocus or MoveGroupFocus, which step through the
 * control list by index and wrap at its ends. No state is kept between keys: the starting point is
 * worked out from the focused widget each time.
 */
#include "framework/DialogManager.h"

#include "framework/Controls.h"
#include "framework/Ids.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace framework {
namespace {

bool CanTakeFocus(const QWidget* w) {
  // Visibility is asked relative to the window, so controls count even before the window is shown,
  // which is when a dialog sets its first focus.
  return w && w->isVisibleTo(w->window()) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

void FocusControl(QWidget* w, Qt::FocusReason reason) {
  // Moved by the keyboard: the focus is drawn from now on, as Qt does on its own Tab.
  w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
  w->setFocus(reason);
  // Coming to an edit box by the keyboard selects its text, ready to be typed over.
  if (auto* edit = qobject_cast<QLineEdit*>(w))
    edit->selectAll();
}

enum class Walk { Forward, Backward };

Walk WalkOf(bool backwards) { return backwards ? Walk::Backward : Walk::Forward; }

Control At(const ControlList& controls, int index) {
  return controls.All()[static_cast<std::size_t>(index)];
}

void MoveTabFocus(const ControlList& controls, QWidget* focus, Walk walk) {
  const bool backwards = walk == Walk::Backward;
  const int count = static_cast<int>(controls.All().size());
  if (count == 0)
    return;
  const int from = controls.IndexOf(focus);
  // From a control without a tab stop, or from none, the walk starts where it stands.
  int at = from < 0 ? (backwards ? 0 : count - 1) : from;
  for (int step = 0; step < count; ++step) {
    // Adding count - 1 is a step back that never goes negative, which % would not wrap.
    at = (at + (backwards ? count - 1 : 1)) % count;
    const Control c = At(controls, at);
    if (c.tmpl->styles.testFlag(ControlStyle::TabStop) && CanTakeFocus(c.widget)) {
      FocusControl(c.widget, backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
      return;
    }
  }
}

void MoveGroupFocus(const ControlList& controls, QWidget* focus, Walk walk) {
  const bool backwards = walk == Walk::Backward;
  const int index = controls.IndexOf(focus);
  if (index < 0)
    return;
  const auto [first, last] = controls.GroupRange(index);
  const int size = last - first + 1;
  int at = index;
  for (int step = 1; step < size; ++step) {
    // The same wrap, relative to the group's first index: in a group from 3 to 6, going back from
    // 3 gives 3 + (0 + 3) % 4 = 6. The loop makes size - 1 steps, so it never comes back to its
    // start.
    at = first + ((at - first) + (backwards ? size - 1 : 1)) % size;
    QWidget* target = At(controls, at).widget;
    if (!CanTakeFocus(target))
      continue;
    FocusControl(target, Qt::OtherFocusReason);
    // Arriving on an auto radio button checks it, as its click; on a checked one it only moves.
    if (auto* radio = dynamic_cast<AutoRadioButton*>(target); radio && !radio->isChecked())
      radio->click();
    return;
  }
}

} // namespace

bool HandleDialogKey(const ControlList& controls, QWidget* focus, const QKeyEvent& key,
                     const DialogKeyActions& actions) {
  // Other modifier bits are masked out, so that Enter or an arrow on the numeric keypad, which
  // carries the keypad bit, still counts as plain.
  const auto mods = key.modifiers() &
                    (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const bool plain = mods == Qt::NoModifier;
  switch (key.key()) {
  case Qt::Key_Tab:
    if (mods & (Qt::ControlModifier | Qt::AltModifier))
      return false;
    MoveTabFocus(controls, focus, WalkOf(mods & Qt::ShiftModifier));
    return true;
  case Qt::Key_Backtab:
    MoveTabFocus(controls, focus, Walk::Backward);
    return true;
  case Qt::Key_Left:
  case Qt::Key_Right:
  case Qt::Key_Up:
  case Qt::Key_Down:
    // An edit box keeps its arrows for the caret.
    if (!plain || qobject_cast<QLineEdit*>(focus))
      return false;
    MoveGroupFocus(controls, focus, WalkOf(key.key() == Qt::Key_Left || key.key() == Qt::Key_Up));
    // Taken even when no control could receive the focus, so the key does not go on to the focused
    // control.
    return true;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
      return false;
    // A focused button wins over the default one. A disabled button ignores click, yet the key
    // still counts as handled.
    if (auto* button = qobject_cast<QPushButton*>(focus))
      button->click();
    else if (QPushButton* byDefault = controls.DefaultButton())
      byDefault->click();
    else
      actions.command(IDOK);
    return true;
  case Qt::Key_Escape:
    if (!plain)
      return false;
    actions.command(IDCANCEL);
    return true;
  case Qt::Key_F1:
    if (!plain)
      return false;
    actions.command(ID_HELP);
    return true;
  case Qt::Key_Space:
  case Qt::Key_F10: {
    const auto opens = key.key() == Qt::Key_Space ? Qt::AltModifier : Qt::ShiftModifier;
    // The modifiers must match exactly, so a plain Space is left to the focused control, where it
    // can press a button.
    if (mods != opens)
      return false;
    actions.systemMenu();
    return true;
  }
  default:
    return false;
  }
}

bool FocusFirstTabStop(const ControlList& controls) {
  for (const Control& c : controls.All()) {
    if (c.tmpl->styles.testFlag(ControlStyle::TabStop) && CanTakeFocus(c.widget)) {
      // Unlike FocusControl, this neither turns on the drawn keyboard focus nor selects an edit
      // box's text.
      c.widget->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  return false;
}

} // namespace framework
