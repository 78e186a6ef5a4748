// A one-shot timer on a CLOCK_MONOTONIC timerfd, watched by the event loop: moved or stopped with
// one system call and no allocation, so that it can follow something that changes many times a
// second (a Qt timer allocates at each start).
#pragma once

#include "framework/TimerFd.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace framework {

class DeadlineTimer {
public:
  // Null when the system has no timer left to give.
  static std::unique_ptr<DeadlineTimer> Create(std::function<void()> onDeadline);
  DeadlineTimer(const DeadlineTimer&) = delete;
  DeadlineTimer& operator=(const DeadlineTimer&) = delete;

  // CLOCK_MONOTONIC in nanoseconds, the clock deadlines are given in.
  static std::int64_t Now();
  // Fires once at that moment (at once if it has passed), instead of any deadline before.
  bool At(std::int64_t deadlineNs);
  void Stop();

private:
  DeadlineTimer(int fd, std::function<void()> onDeadline);
  void Expired();

  bool armed_ = false;
  std::function<void()> onDeadline_;
  TimerFd timer_;
};

} // namespace framework
