#include "framework/PacedRepaint.h"

#include "framework/DeferredPaint.h"

namespace framework {

PacedRepaint::~PacedRepaint() {
  if (widget_)
    PaintAfterDispatch::Forget(widget_);
}

// The deadline's timer is moved at each waiting change, not left where the first one set it:
// left, it fired between steps whenever a step came late, and could go on doing so.
void PacedRepaint::Changed() {
  const PaintPace::Ns now = DeadlineTimer::Now();
  if (pace_.Changed(now)) {
    if (deadline_)
      deadline_->Stop();
    Ask();
    return;
  }
  if (!deadline_)
    deadline_ = DeadlineTimer::Create([this] { DeadlineCame(); });
  if (!deadline_ || !deadline_->At(*pace_.Deadline())) {
    // No timer to be had (no descriptor left): painted at once rather than never.
    (void)pace_.Expired(now);
    Ask();
  }
}

void PacedRepaint::DeadlineCame() {
  const PaintAfterDispatch dispatch;
  if (pace_.Expired(DeadlineTimer::Now()))
    Ask();
}

} // namespace framework

namespace framework {

void PacedRepaint::Ask() {
  if (before_)
    before_();
  if (widget_)
    PaintAfterDispatch::Ask(widget_);
}

} // namespace framework
