#include "framework/WindowTimer.h"

#include <algorithm>

namespace framework {
namespace {

// Like a window timer, shorter periods are raised to this.
constexpr unsigned kMinimumPeriodMs = 10;

} // namespace

std::unique_ptr<WindowTimer> WindowTimer::Create(unsigned periodMs,
                                                 std::function<void()> onExpiry) {
  const int fd = TimerFd::Open();
  if (fd < 0)
    return nullptr;
  std::unique_ptr<WindowTimer> timer(new WindowTimer(fd, std::move(onExpiry)));
  if (!timer->SetPeriod(periodMs))
    return nullptr;
  return timer;
}

WindowTimer::WindowTimer(int fd, std::function<void()> onExpiry)
    : onExpiry_(std::move(onExpiry)), timer_(fd, [this] { Expired(); }) {}

bool WindowTimer::SetPeriod(unsigned periodMs) {
  periodMs = std::max(periodMs, kMinimumPeriodMs);
  itimerspec spec{};
  spec.it_interval.tv_sec = periodMs / 1000;
  spec.it_interval.tv_nsec = static_cast<long>(periodMs % 1000) * 1'000'000;
  spec.it_value = spec.it_interval;
  armed_ = timer_.Set(spec, TimerFd::Time::Relative);
  return armed_;
}

bool WindowTimer::Disarm() {
  const bool wasArmed = armed_;
  armed_ = false;
  timer_.Disarm();
  return wasArmed;
}

void WindowTimer::Expired() {
  // However many periods went by, the read cleared them all: one event.
  if (!armed_)
    return;
  onExpiry_();
}

} // namespace framework
