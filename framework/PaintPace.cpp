#include "framework/PaintPace.h"

namespace framework {

bool PaintPace::Changed(Ns now) {
  if (!nextPaint_ || now >= *nextPaint_) {
    // Less than a period late: the grid goes on from its own point, not from this paint.
    const bool onGrid = nextPaint_ && now < *nextPaint_ + period_;
    nextPaint_ = (onGrid ? *nextPaint_ : now) + period_;
    deadline_.reset();
    return true;
  }
  // From this change, not from the grid: a stream of changes a period apart or closer always
  // brings the next change before it, so it never fires between them.
  deadline_ = now + period_;
  return false;
}

bool PaintPace::Expired(Ns now) {
  if (!deadline_)
    return false;
  nextPaint_ = now + period_;
  deadline_.reset();
  return true;
}

} // namespace framework
