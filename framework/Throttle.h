// How often something that changes many times a second is let through (painted, told to a
// screen reader): on a grid of one period, on the first change at or after each point of it, so
// at most one a period on average and never more than 1 s / period + 1 in any second; the first
// change after a quiet period at once (the grid starts again there); and a change that no other
// follows within a period by a deadline one period after it came. The grid, not a pause of a
// period after each one let through, is what keeps a display fed by a step timer from showing
// the same phase of its cycle each time (10 ms steps and a 4-step cycle: a pause would paint
// every 4th step, always the same pattern).
// Pure arithmetic on times given by the caller, so that any timing can be played through it.
#pragma once

#include <cstdint>
#include <optional>

namespace framework {

class Throttle {
public:
  using Ns = std::int64_t;
  explicit Throttle(Ns period) : period_(period) {}

  Ns Period() const { return period_; }
  // The content changed at now: true when it is let through now; otherwise it waits for a
  // later change or Deadline().
  bool Changed(Ns now);
  // When the waiting content must be let through if no change comes first; none while nothing
  // waits. It moves with each waiting change: a change that comes before it always arrives
  // first, so a steady stream of changes never lets it expire.
  std::optional<Ns> Deadline() const { return deadline_; }
  // The deadline came: true when something waited, which is now let through.
  bool Expired(Ns now);

private:
  Ns period_;
  std::optional<Ns> next_; // the grid's next point
  std::optional<Ns> deadline_;
};

} // namespace framework
