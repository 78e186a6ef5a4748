// A call made at the pace of a Throttle, on the GUI thread: the first after a quiet period at
// once, later ones on its grid, the last one by a deadline a period after it was asked for. A
// stream of asks a period apart or closer never lets the deadline expire.
#pragma once

#include "framework/Throttle.h"

#include <QTimer>

#include <chrono>
#include <functional>

namespace framework {

class ThrottledCall {
public:
  ThrottledCall(std::chrono::nanoseconds period, std::function<void()> call);
  ThrottledCall(const ThrottledCall&) = delete;
  ThrottledCall& operator=(const ThrottledCall&) = delete;

  // What the call brings up to date changed.
  void Changed();

private:
  void WaitFrom(Throttle::Ns now);
  void DeadlineCame();

  Throttle throttle_;
  std::function<void()> call_;
  QTimer deadline_;
};

} // namespace framework
