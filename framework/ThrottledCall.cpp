#include "framework/ThrottledCall.h"

namespace framework {
namespace {

Throttle::Ns Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

} // namespace

ThrottledCall::ThrottledCall(std::chrono::nanoseconds period, std::function<void()> call)
    : throttle_(period.count()), call_(std::move(call)) {
  deadline_.setSingleShot(true);
  // A coarse timer may come up to 5 % late: a paint period's deadline is kept to the millisecond.
  deadline_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&deadline_, &QTimer::timeout, [this] { DeadlineCame(); });
}

// The timer is started once for a wait, not moved at each change that waits (a Qt timer's
// start costs a new registration); when it fires before a deadline that later changes moved,
// it waits on for the rest.
void ThrottledCall::Changed() {
  const Throttle::Ns now = Now();
  if (throttle_.Changed(now)) {
    deadline_.stop();
    call_();
    return;
  }
  if (!deadline_.isActive())
    WaitFrom(now);
}

void ThrottledCall::WaitFrom(Throttle::Ns now) {
  const Throttle::Ns wait = *throttle_.Deadline() - now;
  deadline_.start(std::chrono::ceil<std::chrono::milliseconds>(std::chrono::nanoseconds(wait)));
}

void ThrottledCall::DeadlineCame() {
  const Throttle::Ns now = Now();
  const std::optional<Throttle::Ns> due = throttle_.Deadline();
  if (due && *due > now) {
    WaitFrom(now);
    return;
  }
  if (throttle_.Expired(now))
    call_();
}

} // namespace framework
