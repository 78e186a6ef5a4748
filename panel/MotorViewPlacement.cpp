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

// The view made as small as it takes, down to minimum, in the largest room panel leaves in work.
// Shorter than its content, it takes the scroll bar's width beside it, where the room holds it,
// rather than scrolling sideways too.
std::optional<QRect> Shorter(const QRect& work, const QRect& panel, QSize view, QSize minimum,
                             int scrollBar) {
  const int height = std::min(view.height(), work.height());
  const QRect rooms[] = {
      QRect(QPoint(panel.right() + 1 + kMotorViewGap, work.top()), work.bottomRight()),
      QRect(work.topLeft(), QPoint(panel.left() - 1 - kMotorViewGap, work.bottom())),
      QRect(QPoint(work.left(), panel.bottom() + 1 + kMotorViewGap), work.bottomRight()),
      QRect(work.topLeft(), QPoint(work.right(), panel.top() - 1 - kMotorViewGap)),
  };
  std::optional<QRect> best;
  for (const QRect& room : rooms) {
    const int shortened = std::min(height, room.height());
    const int width = view.width() + (shortened < view.height() ? scrollBar : 0);
    const QSize size(std::min(width, room.width()), shortened);
    if (size.width() < minimum.width() || size.height() < minimum.height())
      continue;
    // Near the panel within the room.
    const QRect r(QPoint(std::clamp(panel.left(), room.left(), room.right() + 1 - size.width()),
                         std::clamp(panel.top(), room.top(), room.bottom() + 1 - size.height())),
                  size);
    if (!best || qint64(size.width()) * size.height() > qint64(best->width()) * best->height())
      best = r;
  }
  return best;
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
    return MotorViewPlace{Into(work, BesideRight(movedPanel, view)).topLeft(), view,
                          movedPanel.topLeft()};
  };
  if (desk.pairCentred && pairFits)
    return pair();

  if (desk.was) {
    const QRect there(*desk.was, view);
    if (Inside(desk.workAreas, there) && !there.intersects(panel))
      return {there.topLeft(), view, panel.topLeft()};
  }
  if (auto r = Beside(work, panel, view))
    return {r->topLeft(), view, panel.topLeft()};
  for (const QRect& other : desk.workAreas)
    if (auto r = Beside(other, panel, view))
      return {r->topLeft(), view, panel.topLeft()};
  if (pairFits)
    return pair();

  // Smaller, in the largest room the panel leaves on its screen, if that room holds the least
  // it may be; else with the panel moved up to the top of the screen, the view below it. The
  // panel goes up too where that gives the view half as much height again: left in the middle
  // of a small screen, it left the view a strip that showed the drawing alone.
  if (desk.viewMinimum.isValid()) {
    const auto here = Shorter(work, panel, view, desk.viewMinimum, desk.scrollBar);
    const QRect raised(QPoint(panel.left(), work.top()), panel.size());
    const auto up = raised == panel ? std::nullopt
                                    : Shorter(work, raised, view, desk.viewMinimum, desk.scrollBar);
    if (here && !(up && 2 * up->height() >= 3 * here->height()))
      return {here->topLeft(), here->size(), panel.topLeft()};
    if (up)
      return {up->topLeft(), up->size(), raised.topLeft()};
  }

  // No room beside it: the view covers the panel where it covers least, never its buttons, as
  // near to it as that allows.
  QList<QRect> candidates;
  const QList<QRect> areas = desk.workAreas.isEmpty() ? QList<QRect>{work} : desk.workAreas;
  for (const QRect& area : areas) {
    const int xs[] = {area.left(), area.right() + 1 - view.width(),
                      panel.right() + 1 + kMotorViewGap,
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
  return {best->topLeft(), view, panel.topLeft()};
}

} // namespace ravelin
