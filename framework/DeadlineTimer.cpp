#include "framework/DeadlineTimer.h"

#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace framework {

std::unique_ptr<DeadlineTimer> DeadlineTimer::Create(std::function<void()> onDeadline) {
  const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (fd < 0)
    return nullptr;
  return std::unique_ptr<DeadlineTimer>(new DeadlineTimer(fd, std::move(onDeadline)));
}

DeadlineTimer::DeadlineTimer(int fd, std::function<void()> onDeadline)
    : fd_(fd), onDeadline_(std::move(onDeadline)), notifier_(fd, QSocketNotifier::Read) {
  QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { Expired(); });
}

DeadlineTimer::~DeadlineTimer() {
  notifier_.setEnabled(false);
  ::close(fd_);
}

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
  spec.it_value.tv_nsec = static_cast<long>(at % 1'000'000'000);
  armed_ = timerfd_settime(fd_, TFD_TIMER_ABSTIME, &spec, nullptr) == 0;
  return armed_;
}

void DeadlineTimer::Stop() {
  if (!armed_)
    return;
  armed_ = false;
  itimerspec stop{};
  timerfd_settime(fd_, 0, &stop, nullptr);
}

void DeadlineTimer::Expired() {
  std::uint64_t expiries = 0;
  if (::read(fd_, &expiries, sizeof expiries) != sizeof expiries || !armed_)
    return;
  armed_ = false;
  onDeadline_();
}

} // namespace framework
