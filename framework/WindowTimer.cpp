#include "framework/WindowTimer.h"

#include <algorithm>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace framework {
namespace {

// Like a window timer, shorter periods are raised to this.
constexpr unsigned kMinimumPeriodMs = 10;

} // namespace

std::unique_ptr<WindowTimer> WindowTimer::Create(unsigned periodMs,
                                                 std::function<void()> onExpiry) {
  const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (fd < 0)
    return nullptr;
  std::unique_ptr<WindowTimer> timer(new WindowTimer(fd, std::move(onExpiry)));
  if (!timer->SetPeriod(periodMs))
    return nullptr;
  return timer;
}

WindowTimer::WindowTimer(int fd, std::function<void()> onExpiry)
    : fd_(fd), onExpiry_(std::move(onExpiry)), notifier_(fd, QSocketNotifier::Read) {
  QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { Expired(); });
}

WindowTimer::~WindowTimer() {
  notifier_.setEnabled(false);
  ::close(fd_);
}

bool WindowTimer::SetPeriod(unsigned periodMs) {
  periodMs = std::max(periodMs, kMinimumPeriodMs);
  itimerspec spec{};
  spec.it_interval.tv_sec = periodMs / 1000;
  spec.it_interval.tv_nsec = static_cast<long>(periodMs % 1000) * 1'000'000;
  spec.it_value = spec.it_interval;
  armed_ = timerfd_settime(fd_, 0, &spec, nullptr) == 0;
  return armed_;
}

bool WindowTimer::Disarm() {
  const bool wasArmed = armed_;
  armed_ = false;
  itimerspec stop{};
  timerfd_settime(fd_, 0, &stop, nullptr);
  return wasArmed;
}

void WindowTimer::Expired() {
  std::uint64_t expiries = 0;
  // However many periods went by, reading clears them all: one event.
  if (::read(fd_, &expiries, sizeof expiries) != sizeof expiries || expiries == 0 || !armed_)
    return;
  onExpiry_();
}

} // namespace framework
