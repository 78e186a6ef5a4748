#include "panel/MotorPlot.h"

#include "panel/MotorColours.h"
#include "panel/MotorViewTexts.h"

#include "res/Resources.h"
#include "res/Texts.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <limits>
#include <utility>

namespace ravelin {

// Every text in the user's language.
using res::Text;

MotorPlot::MotorPlot(const MotorModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setAccessibleName(Text(res::kMotorPlotName));
  // It paints its own background: nothing beneath is painted with it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

MotorPlot::Span MotorPlot::Shown(MotorModel::Clock::time_point now) const {
  Span span;
  bool first = true;
  for (const MotorPositionSeen& at : model_.Positions()) {
    if (now - at.at > MotorModel::kPlotSpan)
      continue;
    span.low = first ? at.halfSteps : std::min(span.low, at.halfSteps);
    span.high = first ? at.halfSteps : std::max(span.high, at.halfSteps);
    span.warnings += at.warned;
    first = false;
  }
  return span;
}

void MotorPlot::Changed(MotorModel::Clock::time_point now, const Span& span) {
  now_ = now;
  span_ = span;
  std::optional<Layout> was = std::move(layout_);
  layout_ = LayOut();
  if (!was || was->labels != layout_->labels || was->area != layout_->area) {
    update();
    return;
  }
  // Where the line and its marks were and where they are now, and the bounds beside the plot
  // if they changed: most of the plot is its empty base, and what is painted goes to the
  // X server pixel by pixel, 30 times a second.
  const QFontMetrics fm = fontMetrics();
  QRegion changed;
  if (was->top != layout_->top)
    changed += QRect(0, 0, layout_->labels, layout_->area.top() + fm.height());
  if (was->bottom != layout_->bottom)
    changed += QRect(0, layout_->area.bottom() - fm.height(), layout_->labels, 2 * fm.height());
  const std::vector<Reach> before = Reaches(*was), after = Reaches(*layout_);
  const QRect& area = layout_->area;
  for (std::size_t strip = 0; strip < after.size(); ++strip) {
    const Reach& b = before[strip];
    const Reach& n = after[strip];
    const int top = std::min(b.top, n.top), bottom = std::max(b.bottom, n.bottom);
    // Not cut to the area: a line along its edge, and a mark on it, reach a pixel or more past
    // it, which would stay behind as the line moves on.
    if (top <= bottom)
      changed += QRect(area.left() + int(strip) * kStrip, top, kStrip, bottom - top + 1) & rect();
  }
  update(changed);
}

// For each strip of the plot, from its left, the rows the line and the marks take in it.
std::vector<MotorPlot::Reach> MotorPlot::Reaches(const Layout& l) const {
  std::vector<Reach> reach(std::size_t(std::max(0, l.area.width() / kStrip + 1)));
  const auto add = [&](QRectF r) {
    const QRect whole = r.toAlignedRect().adjusted(-1, -1, 1, 1);
    const int first = std::max(0, (whole.left() - l.area.left()) / kStrip);
    const int last = std::min(int(reach.size()) - 1, (whole.right() - l.area.left()) / kStrip);
    for (int strip = first; strip <= last; ++strip) {
      reach[std::size_t(strip)].top = std::min(reach[std::size_t(strip)].top, whole.top());
      reach[std::size_t(strip)].bottom = std::max(reach[std::size_t(strip)].bottom, whole.bottom());
    }
  };
  for (const QPolygonF& part : l.lines)
    for (qsizetype i = 1; i < part.size(); ++i)
      add(Piece(part[i - 1], part[i]));
  for (const QPointF& mark : l.marks)
    add(QRectF(mark.x() - l.markSize, mark.y() - l.markSize, 2 * l.markSize, 2 * l.markSize));
  return reach;
}

// A piece of the line two pixels wide: it only runs across or up and down.
QRectF MotorPlot::Piece(QPointF a, QPointF b) {
  return {QPointF(std::min(a.x(), b.x()) - 1, std::min(a.y(), b.y()) - 1),
          QPointF(std::max(a.x(), b.x()) + 1, std::max(a.y(), b.y()) + 1)};
}

MotorPlot::Layout MotorPlot::LayOut() const {
  const QFontMetrics fm = fontMetrics();
  Layout l;
  // At least a few steps high, so that a still rotor is a line across the middle.
  l.low = span_.low;
  l.high = span_.high;
  if (l.high - l.low < 8) {
    const std::int64_t mid = (l.low + l.high) / 2;
    l.low = mid - 4;
    l.high = mid + 4;
  }
  l.top = Number(l.high / 2.0, 1);
  l.bottom = Number(l.low / 2.0, 1);
  l.labels = std::max(fm.horizontalAdvance(l.top), fm.horizontalAdvance(l.bottom)) + 6;
  l.area = QRect(l.labels, fm.height() / 2, width() - l.labels - 2, height() - 2 * fm.height());
  l.markSize = std::max(3.0, fm.height() / 5.0);
  if (l.area.width() < 4 || l.area.height() < 4)
    return l;
  const double span_s = Seconds(MotorModel::kPlotSpan);
  const auto x = [&](MotorModel::Clock::time_point t) {
    return l.area.left() + l.area.width() * (1 - Seconds(now_ - t) / span_s);
  };
  const auto y = [&](std::int64_t halfSteps) {
    return l.area.bottom() - l.area.height() * double(halfSteps - l.low) / double(l.high - l.low);
  };
  // The position holds from one byte to the next: steps, not slopes. At most one corner a
  // pixel column: a hot loop's thousands of bytes draw as the same line for far less.
  QPolygonF line;
  int column = std::numeric_limits<int>::min();
  for (const MotorPositionSeen& at : model_.Positions()) {
    const QPointF point(x(at.at), y(at.halfSteps));
    if (at.warned)
      l.marks << point;
    if (!line.isEmpty() && static_cast<int>(point.x()) == column) {
      line.back().setY(point.y()); // the same column: its last height stands
    } else {
      if (!line.isEmpty())
        line << QPointF(point.x(), line.back().y());
      line << point;
      column = static_cast<int>(point.x());
    }
    if (!at.joined) {
      l.lines << line;
      line.clear();
    }
  }
  if (!line.isEmpty()) {
    line << QPointF(l.area.right(), line.back().y());
    l.lines << line;
  }
  return l;
}

void MotorPlot::resizeEvent(QResizeEvent* event) {
  layout_.reset();
  QWidget::resizeEvent(event);
}

void MotorPlot::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange)
    layout_.reset();
  QWidget::changeEvent(event);
}

void MotorPlot::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QPalette& pal = palette();
  const MotorColours& colours = Colours(pal);
  const QFontMetrics fm = fontMetrics();
  // The state the texts beside it show, not the clock's now.
  if (!layout_)
    layout_ = LayOut();
  const Layout& l = *layout_;
  const int labels = l.labels;
  const QRect area = l.area;
  p.fillRect(event->rect(), pal.brush(backgroundRole()));
  p.fillRect(area, pal.color(QPalette::Base));
  p.setPen(pal.color(QPalette::Mid));
  p.drawRect(area.adjusted(0, 0, -1, -1));
  p.setPen(pal.color(QPalette::WindowText));
  p.drawText(QRect(0, area.top() - fm.height() / 2, labels - 4, fm.height()),
             Qt::AlignRight | Qt::AlignVCenter, l.top);
  p.drawText(QRect(0, area.bottom() - fm.height() / 2, labels - 4, fm.height()),
             Qt::AlignRight | Qt::AlignVCenter, l.bottom);
  const QRect times(area.left(), area.bottom() + 2, area.width(), fm.height());
  if (event->rect().intersects(times)) {
    const int seconds = static_cast<int>(std::chrono::seconds(MotorModel::kPlotSpan).count());
    p.drawText(times, Qt::AlignLeft | Qt::AlignTop, Text(res::kMotorPlotAgo).arg(seconds));
    p.drawText(times, Qt::AlignHCenter | Qt::AlignTop, Text(res::kMotorPlotSteps));
    p.drawText(times, Qt::AlignRight | Qt::AlignTop, Text(res::kMotorPlotNow));
  }
  if (area.width() < 4 || area.height() < 4)
    return;

  // Two pixels wide, each piece an unsmoothed rectangle: the line only runs across or up and
  // down, and a pen two pixels wide costs several times as much, at each of 30 paints a second.
  const QBrush lineBrush(colours.plotLine);
  for (const QPolygonF& part : l.lines)
    for (qsizetype i = 1; i < part.size(); ++i)
      p.fillRect(Piece(part[i - 1], part[i]), lineBrush);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal r = l.markSize;
  p.setPen(QPen(pal.color(QPalette::Text), 1));
  p.setBrush(colours.listWarning);
  for (const QPointF& mark : l.marks) {
    QPolygonF diamond;
    diamond << mark + QPointF(0, -r) << mark + QPointF(r, 0) << mark + QPointF(0, r)
            << mark + QPointF(-r, 0);
    p.drawPolygon(diamond);
  }
}

} // namespace ravelin
