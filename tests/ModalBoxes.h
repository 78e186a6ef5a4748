// Sees every message box that a test brings up, and answers it as an operator would.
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
    seen.push_back({box->text(), box->windowTitle(), box->icon()});
    box->button(QMessageBox::Ok)->click();
  }

  QTimer poll_;
};

} // namespace ravelin::testing
