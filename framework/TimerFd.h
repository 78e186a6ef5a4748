// A CLOCK_MONOTONIC timerfd watched by the event loop: what the window timer and the deadline
// timer are made of. However many expiries went by, one read clears them all and the owner hears
// of them once.
#pragma once

#include <QSocketNotifier>

#include <chrono>
#include <ctime>
#include <functional>

namespace framework {

class TimerFd {
public:
  enum class Time { Relative, Absolute };

  // The descriptor for a new TimerFd, or -1 when the system has no timer left to give.
  static int Open();
  // Takes over fd.
  TimerFd(int fd, std::function<void()> onExpiry);
  ~TimerFd();
  TimerFd(const TimerFd&) = delete;
  TimerFd& operator=(const TimerFd&) = delete;

  bool Set(const itimerspec& spec, Time time);
  // The time to the next expiry; zero when disarmed.
  std::chrono::nanoseconds Remaining() const;
  // Stops it, and drops expiries not yet read.
  void Disarm();

private:
  void Expired();

  int fd_;
  std::function<void()> onExpiry_;
  QSocketNotifier notifier_;
};

} // namespace framework
