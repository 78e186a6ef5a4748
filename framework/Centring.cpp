/*
 * Centres a frame on its owner or the work area.
 */
#include "framework/Centring.h"

#include <algorithm>

namespace framework {

QPoint CentredPosition(const QRect& work, QSize frame, const std::optional<QRect>& ownerFrame) {
  const QRect around = ownerFrame.value_or(work);
  int x = (around.left() + around.left() + around.width()) / 2 - frame.width() / 2;
  int y = (around.top() + around.top() + around.height()) / 2 - frame.height() / 2;
  if (ownerFrame) {
    // The left edge wins when the frame is too wide: 1000 in a work area 800 wide from 0 gives
    // -200, then 0.
    x = std::max(work.left(), std::min(x, work.left() + work.width() - frame.width()));
    y = std::max(work.top(), std::min(y, work.top() + work.height() - frame.height()));
  }
  return {x, y};
}

} // namespace framework
