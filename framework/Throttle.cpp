#include "framework/Throttle.h"

namespace framework {

bool Throttle::Changed(Ns now) {
  if (!next_ || now >= *next_) {
    // Less than a period late: the grid goes on from its own point, not from this change.
    const bool onGrid = next_ && now < *next_ + period_;
    next_ = (onGrid ? *next_ : now) + period_;
    deadline_.reset();
    return true;
  }
  // From this change, not from the grid: a stream of changes a period apart or closer always
  // brings the next change before it, so it never fires between them.
  deadline_ = now + period_;
  return false;
}

bool Throttle::Expired(Ns now) {
  if (!deadline_)
    return false;
  next_ = now + period_;
  deadline_.reset();
  return true;
}

} // namespace framework
