// When a picture whose content changes many times a second is painted: at most once a period,
// the first change after a quiet period at once, later ones on the first change after the
// period, and a change that no other follows by a deadline one period after it came. Pure
// arithmetic on times given by the caller, so that any timing can be played through it.
#pragma once

#include <cstdint>
#include <optional>

namespace framework {

class PaintPace {
public:
  using Ns = std::int64_t;
  explicit PaintPace(Ns period) : period_(period) {}

  Ns Period() const { return period_; }
  // The content changed at now: true when it is to be painted now (and counts as painted);
  // otherwise it waits for a later change or Deadline().
  bool Changed(Ns now);
  // When the waiting content must be painted if no change comes first; none while nothing waits.
  // It moves with each waiting change: a change that comes before it always arrives first, so
  // a steady stream of changes never lets it expire.
  std::optional<Ns> Deadline() const { return deadline_; }
  // The deadline came: true when something waited, which now counts as painted.
  bool Expired(Ns now);

private:
  Ns period_;
  std::optional<Ns> lastPaint_;
  std::optional<Ns> deadline_;
};

} // namespace framework
