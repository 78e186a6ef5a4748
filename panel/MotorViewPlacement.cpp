#include "panel/MotorViewPlacement.h"

#include <algorithm>
#include <limits>

namespace ravelin {
namespace {

bool Inside(const QList<QRect>& areas, const QRect& r) {
  return std::any_of(areas.begin(), areas.end(), [&](const QRect& a) { return a.contains(r); });
}

bool OverButtons(const QList<QRect>& buttons, const QRect& r) {
  return std::any_of(buttons.begin(), buttons.end(),
                     [&](const QRect& b) { return b.intersects(r); });
}

// r moved as little as it takes into area, its top left first when it is too big.
QRect Into(const QRect& area, QRect r) {
  r.moveLeft(std::max(area.left(), std::min(r.left(), area.right() + 1 - r.width())));
  r.moveTop(std::max(area.top(), std::min(r.top(), area.bottom() + 1 - r.height())));
  return r;
}

QRect BesideRight(const QRect& panel, QSize view) {
  return {QPoint(panel.right() + 1 + kMotorViewGap, panel.top()), view};
}

QRect BesideLeft(const QRect& panel, QSize view) {
  return {QPoint(panel.left() - kMotorViewGap - view.width(), panel.top()), view};
}

// The view beside the panel within area, its top as near the panel's as the area lets it.
std::optional<QRect> Beside(const QRect& area, const QRect& panel, QSize view) {
  for (QRect r : {BesideRight(panel, view), BesideLeft(panel, view)}) {
    const QRect in = Into(area, r);
    if (in.left() == r.left() && area.contains(in) && !in.intersects(panel))
      return in;
  }
  return std::nullopt;
}

} // namespace

qint64 Covered(const QRect& panel, const QRect& view) {
  const QRect both = panel.intersected(view);
  return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

MotorViewPlace PlaceMotorView(const MotorViewDesk& desk) {
  const QRect panel = desk.panel;
  const QSize view = desk.view;
  const QRect work = desk.workAreas.isEmpty() ? panel.united(QRect(panel.topLeft(), view))
                                              : desk.workAreas.front();
  const int pairWidth = panel.width() + kMotorViewGap + view.width();
  const bool pairFits = pairWidth <= work.width() && panel.height() <= work.height() &&
                        view.height() <= work.height();
  const auto pair = [&] {
    const int left = work.left() + (work.width() - pairWidth) / 2;
    const int top = std::clamp(panel.top(), work.top(),
                               work.bottom() + 1 - std::max(panel.height(), view.height()));
    const QRect movedPanel(QPoint(left, std::max(work.top(), top)), panel.size());
    return MotorViewPlace{Into(work, BesideRight(movedPanel, view)).topLeft(),
                          movedPanel.topLeft()};
  };
  if (desk.pairCentred && pairFits)
    return pair();

  if (desk.was) {
    const QRect there(*desk.was, view);
    if (Inside(desk.workAreas, there) && !there.intersects(panel))
      return {there.topLeft(), panel.topLeft()};
  }
  if (auto r = Beside(work, panel, view))
    return {r->topLeft(), panel.topLeft()};
  for (const QRect& other : desk.workAreas)
    if (auto r = Beside(other, panel, view))
      return {r->topLeft(), panel.topLeft()};
  if (pairFits)
    return pair();

  // No room beside it: the view covers the panel where it covers least, never its buttons, as
  // near to it as that allows.
  QList<QRect> candidates;
  const QList<QRect> areas = desk.workAreas.isEmpty() ? QList<QRect>{work} : desk.workAreas;
  for (const QRect& area : areas) {
    const int xs[] = {area.left(), area.right() + 1 - view.width(), panel.right() + 1 + kMotorViewGap,
                      panel.left() - kMotorViewGap - view.width(), panel.left()};
    const int ys[] = {area.top(), area.bottom() + 1 - view.height(), panel.top(),
                      panel.bottom() + 1 + kMotorViewGap,
                      panel.top() - kMotorViewGap - view.height()};
    for (int x : xs)
      for (int y : ys)
        candidates.push_back(Into(area, QRect(QPoint(x, y), view)));
  }
  if (desk.was)
    candidates.push_front(QRect(*desk.was, view));
  std::optional<QRect> best;
  qint64 bestCover = std::numeric_limits<qint64>::max();
  bool bestOverButtons = true;
  qint64 bestDistance = 0;
  for (const QRect& r : candidates) {
    if (!Inside(areas, r))
      continue;
    const bool over = OverButtons(desk.panelButtons, r);
    const qint64 cover = Covered(panel, r);
    const QPoint d = r.center() - panel.center();
    const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
    // Sooner over the panel's face than over a button; then the least covered, then the nearest.
    const bool better = !best || (bestOverButtons && !over) ||
                        (over == bestOverButtons &&
                         (cover < bestCover || (cover == bestCover && distance < bestDistance)));
    if (better) {
      best = r;
      bestCover = cover;
      bestOverButtons = over;
      bestDistance = distance;
    }
  }
  if (!best)
    best = Into(work, BesideRight(panel, view));
  return {best->topLeft(), panel.topLeft()};
}

} // namespace ravelin
