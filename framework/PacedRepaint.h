// Repaints a widget whose picture changes many times a second at the pace of a PaintPace: the
// first change after a quiet period at once, later ones on its grid, the last one by a deadline
// a period after it came, and each after the dispatch that made it (a step's port write comes
// first). A stream of changes a period apart or closer never lets the deadline expire, so a
// picture fed by a step timer wakes the thread for its steps only.
#pragma once

#include "framework/DeadlineTimer.h"
#include "framework/PaintPace.h"

#include <functional>
#include <memory>

class QWidget;

namespace framework {

class PacedRepaint {
public:
  // before: called just before each paint is asked for, to bring what it paints up to date;
  // with no widget, it is all that is done: a paced call.
  PacedRepaint(QWidget* widget, PaintPace::Ns period, std::function<void()> before = {})
      : widget_(widget), pace_(period), before_(std::move(before)) {}
  ~PacedRepaint();
  PacedRepaint(const PacedRepaint&) = delete;
  PacedRepaint& operator=(const PacedRepaint&) = delete;

  // The picture changed.
  void Changed();

private:
  void DeadlineCame();
  void Ask();

  QWidget* widget_;
  PaintPace pace_;
  std::function<void()> before_;
  std::unique_ptr<DeadlineTimer> deadline_; // made at the first change that waits
};

} // namespace framework
