#include "framework/PaintPace.h"

namespace framework {

bool PaintPace::Changed(Ns now) {
  if (!lastPaint_ || now - *lastPaint_ >= period_) {
    lastPaint_ = now;
    deadline_.reset();
    return true;
  }
  // From this change, not from the last paint: the last paint's period ends before the next
  // change of a stream one period or faster, and a deadline there would fire between changes.
  deadline_ = now + period_;
  return false;
}

bool PaintPace::Expired(Ns now) {
  if (!deadline_)
    return false;
  lastPaint_ = now;
  deadline_.reset();
  return true;
}

} // namespace framework
