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

// The deadline is moved at each waiting ask, not left where the first one set it: left, it
// fired between steps whenever a step came late, and could go on doing so.
void ThrottledCall::Changed() {
  const Throttle::Ns now = Now();
  if (throttle_.Changed(now)) {
    deadline_.stop();
    call_();
    return;
  }
  const Throttle::Ns wait = *throttle_.Deadline() - now;
  deadline_.start(std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::nanoseconds(wait + 999'999)));
}

void ThrottledCall::DeadlineCame() {
  if (throttle_.Expired(Now()))
    call_();
}

} // namespace framework
