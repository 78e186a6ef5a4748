/*
 * Ties a kernel timer descriptor to the event loop: the notifier turns its readability into a call
 * of the owner's callback.
 */
#include "framework/TimerFd.h"

#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace framework {

int TimerFd::Open() { return timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC); }

TimerFd::TimerFd(int fd, std::function<void()> onExpiry)
    : fd_(fd), onExpiry_(std::move(onExpiry)), notifier_(fd, QSocketNotifier::Read) {
  QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { Expired(); });
}

TimerFd::~TimerFd() {
  // Watching ends before the close, since the system may hand the same descriptor number out again
  // at once.
  notifier_.setEnabled(false);
  ::close(fd_);
}

bool TimerFd::Set(const itimerspec& spec, Time time) {
  return timerfd_settime(fd_, time == Time::Absolute ? TFD_TIMER_ABSTIME : 0, &spec, nullptr) == 0;
}

std::chrono::nanoseconds TimerFd::Remaining() const {
  itimerspec left{};
  if (timerfd_gettime(fd_, &left) != 0)
    return {};
  return std::chrono::seconds(left.it_value.tv_sec) + std::chrono::nanoseconds(left.it_value.tv_nsec);
}

void TimerFd::Disarm() {
  const itimerspec stop{};
  timerfd_settime(fd_, 0, &stop, nullptr);
}

void TimerFd::Expired() {
  std::uint64_t expiries = 0;
  // The descriptor does not block, so if Disarm came after the notification, the read fails and
  // the owner is not called.
  if (::read(fd_, &expiries, sizeof expiries) != sizeof expiries || expiries == 0)
    return;
  onExpiry_();
}

} // namespace framework
