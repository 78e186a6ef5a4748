// Sees every message box that a test brings up, and answers it as an operator would; finds a
// window by its title, and acts on a window once it is shown.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <vector>

namespace ravelin::testing {

struct SeenBox {
  QString text;
  QString caption;
  QMessageBox::Icon icon;
  // Every box shows its text as it is: it may carry a process's name or what was typed.
  Qt::TextFormat format = Qt::PlainText;
  bool operator==(const SeenBox&) const = default;
};

class ModalBoxes {
public:
  ModalBoxes() {
    poll_.setInterval(1);
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start();
  }

  // Holds each box open until this says so; the event loop under the box keeps running.
  std::function<bool()> keepOpenUntil;
  std::vector<SeenBox> seen;

private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || (keepOpenUntil && !keepOpenUntil()))
      return;
    seen.push_back({box->text(), box->windowTitle(), box->icon(), box->textFormat()});
    box->button(QMessageBox::Ok)->click();
  }

  QTimer poll_;
};

// The visible top-level window of that title, or null.
inline QWidget* WindowTitled(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == title)
      return w;
  return nullptr;
}

// Once find gives a visible window, act on it from whatever event loop is running then: the
// program's own, a message box's or a modal dialog's.
inline void WhenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> act) {
  auto* poll = new QTimer;
  poll->setInterval(1);
  QObject::connect(poll, &QTimer::timeout, [poll, find, act] {
    if (QWidget* w = find(); w && w->isVisible()) {
      poll->stop();
      poll->deleteLater();
      act(w);
    }
  });
  poll->start();
}

} // namespace ravelin::testing
