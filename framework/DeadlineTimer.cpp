/*
 * Runs a callback once at an absolute moment; armed_ tells whether an expiry is still wanted, and
 * At, Stop and Expired keep it up to date.
 */
#include "framework/DeadlineTimer.h"

#include <ctime>

namespace framework {

std::unique_ptr<DeadlineTimer> DeadlineTimer::Create(std::function<void()> onDeadline) {
  const int fd = TimerFd::Open();
  if (fd < 0)
    return nullptr;
  return std::unique_ptr<DeadlineTimer>(new DeadlineTimer(fd, std::move(onDeadline)));
}

DeadlineTimer::DeadlineTimer(int fd, std::function<void()> onDeadline)
    : onDeadline_(std::move(onDeadline)), timer_(fd, [this] { Expired(); }) {}

std::int64_t DeadlineTimer::Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool DeadlineTimer::At(std::int64_t deadlineNs) {
  itimerspec spec{};
  // Zero would disarm it: a deadline at or before the clock's start fires at its first moment.
  const std::int64_t at = deadlineNs > 0 ? deadlineNs : 1;
  spec.it_value.tv_sec = static_cast<time_t>(at / 1'000'000'000);
  // The remainder keeps tv_nsec below one second: 2500000000 splits into 2 s and 500000000 ns.
  spec.it_value.tv_nsec = static_cast<long>(at % 1'000'000'000);
  armed_ = timer_.Set(spec, TimerFd::Time::Absolute);
  return armed_;
}

void DeadlineTimer::Stop() {
  if (!armed_)
    return;
  armed_ = false;
  timer_.Disarm();
}

void DeadlineTimer::Expired() {
  // An expiry that comes in after Stop is dropped.
  if (!armed_)
    return;
  // Cleared before the callback, so that a callback that calls At leaves the timer armed.
  armed_ = false;
  onDeadline_();
}

} // namespace framework
