#include "framework/WindowTimer.h"

#include <algorithm>

namespace framework {
namespace {

// Like a window timer, shorter periods are raised to this.
constexpr unsigned kMinimumPeriodMs = 10;
// How late an expiry may be handed over and still keep the timer's phase: about what waking
// the thread costs on a busy machine. Later, the next would come early by as much.
constexpr std::chrono::microseconds kOnTime{500};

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
  periodMs_ = periodMs;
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
  // Late (a busy or stopped thread): the next expiry of the old phase is less than a period
  // away, and a motor stepped on it can lose a step. The period starts again from now.
  if (timer_.Remaining() < std::chrono::milliseconds(periodMs_) - kOnTime)
    SetPeriod(periodMs_);
  onExpiry_();
}

} // namespace framework
