#include "framework/DeferredPaint.h"

#include <QWidget>

#include <algorithm>

namespace framework {
namespace {

// Widgets are only painted on the thread that runs the dialogs.
int open = 0;
std::vector<QWidget*>& Waiting() {
  static std::vector<QWidget*> waiting = [] {
    std::vector<QWidget*> v;
    v.reserve(8); // a step asks for one; nothing is allocated per step
    return v;
  }();
  return waiting;
}

} // namespace

PaintAfterDispatch::PaintAfterDispatch() { ++open; }

PaintAfterDispatch::~PaintAfterDispatch() {
  --open;
  PaintWaiting();
}

void PaintAfterDispatch::Ask(QWidget* widget) {
  if (!open) {
    widget->update();
    return;
  }
  auto& waiting = Waiting();
  if (std::find(waiting.begin(), waiting.end(), widget) == waiting.end())
    waiting.push_back(widget);
}

void PaintAfterDispatch::PaintWaiting() {
  auto& waiting = Waiting();
  // A paint can run code that asks again: take them one at a time.
  while (!waiting.empty()) {
    QWidget* widget = waiting.back();
    waiting.pop_back();
    widget->repaint();
  }
}

void PaintAfterDispatch::Forget(const QWidget* widget) {
  auto& waiting = Waiting();
  waiting.erase(std::remove(waiting.begin(), waiting.end(), widget), waiting.end());
}

} // namespace framework
