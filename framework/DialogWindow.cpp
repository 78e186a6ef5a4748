#include "framework/DialogWindow.h"

#include "framework/Controls.h"
#include "framework/Ids.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>

#include <utility>

namespace framework {

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease)
    offeredKey_ = nullptr;
  if (event->type() != QEvent::KeyPress)
    return QDialog::eventFilter(watched, event);
  offeredKey_ = nullptr;
  if (events_.OnDialogKey(static_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event)))
    return true;
  // A key the control then ignores comes on to this window: the dialog has had it once.
  offeredKey_ = event;
  return false;
}

bool DialogWindow::event(QEvent* event) {
  // Tab is taken before QWidget's own focus chain gets it.
  if (event->type() == QEvent::KeyPress && std::exchange(offeredKey_, nullptr) != event &&
      events_.OnDialogKey(this, *static_cast<QKeyEvent*>(event)))
    return true;
  return QDialog::event(event);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  // The window's close button is the system menu's Close.
  event->ignore();
  events_.OnWindowSysCommand(SC_CLOSE);
}

void DialogWindow::reject() { events_.OnWindowCommand(IDCANCEL); }
void DialogWindow::accept() { events_.OnWindowCommand(IDOK); }
void DialogWindow::paintEvent(QPaintEvent*) { events_.OnWindowPaint(); }

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
  // Only the dialog's free area: controls keep their own menus, or none.
  QWidget* under = childAt(event->pos());
  if (event->reason() != QContextMenuEvent::Mouse ||
      (under && !dynamic_cast<StaticText*>(under) && !qobject_cast<QLabel*>(under))) {
    event->ignore();
    return;
  }
  events_.OnWindowSystemMenu(event->globalPos());
}

} // namespace framework
