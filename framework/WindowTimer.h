// A window timer on a periodic CLOCK_MONOTONIC timerfd, watched by the event loop. Expiries
// that pile up while the thread is busy arrive as one, as with a window timer, so whatever
// the timer drives never gets a burst of catch-up events; and an expiry handed over late starts
// the period again from then, so that two never come closer together than the period.
#pragma once

#include "framework/TimerFd.h"

#include <functional>
#include <memory>

namespace framework {

class WindowTimer {
public:
  // Null when the system has no timer left to give.
  static std::unique_ptr<WindowTimer> Create(unsigned periodMs, std::function<void()> onExpiry);
  WindowTimer(const WindowTimer&) = delete;
  WindowTimer& operator=(const WindowTimer&) = delete;

  // Starts the period again from now.
  bool SetPeriod(unsigned periodMs);
  // Stops it, and drops expiries not yet delivered. The object lives on for a later SetPeriod,
  // as it may be killed from within its own expiry.
  bool Disarm();

private:
  WindowTimer(int fd, std::function<void()> onExpiry);
  void Expired();

  bool armed_ = false;
  unsigned periodMs_ = 0;
  std::function<void()> onExpiry_;
  TimerFd timer_;
};

} // namespace framework
