#include "framework/DialogEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace framework {

DialogEdit::DialogEdit(Typing typing, QWidget* parent)
    : QLineEdit(parent), numberOnly_(typing == Typing::DigitsOnly) {
  connect(this, &QLineEdit::textChanged, this, [this] { Revise(); });
}

namespace {

// What the line edit inserts of a key, as Qt decides it: a printable or format character,
// unless Ctrl (alone or with Shift) makes the key a command such as Ctrl+V. Alt and Meta do
// not: Alt+x types x.
bool InsertsText(const QKeyEvent& event) {
  const QString typed = event.text();
  if (typed.isEmpty())
    return false;
  if (typed[0].category() == QChar::Other_Format)
    return true;
  const Qt::KeyboardModifiers mods = event.modifiers();
  if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))
    return false;
  return typed[0].isPrint();
}

} // namespace

void DialogEdit::keyPressEvent(QKeyEvent* event) {
  if (numberOnly_ && InsertsText(*event)) {
    for (QChar c : event->text()) {
      if (c < u'0' || c > u'9') {
        QApplication::beep();
        event->accept();
        return;
      }
    }
  }
  QLineEdit::keyPressEvent(event);
}

void DialogEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A box or menu on top takes the focus only for a while: the selection waits for it.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
    deselect();
}

} // namespace framework
