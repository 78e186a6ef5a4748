#include "panel/MotorPlot.h"

#include "panel/MotorColours.h"
#include "panel/MotorViewTexts.h"

#include "res/Resources.h"
#include "res/Texts.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace ravelin {
namespace {

// Every text in the user's language.
using res::Text;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && a < 0); }
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

std::int64_t Nanoseconds(MotorModel::Clock::time_point at) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

} // namespace

MotorPlot::MotorPlot(const MotorModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setAccessibleName(Text(res::kMotorPlotName));
  // It paints its own background: nothing beneath is painted with it, and what it has painted
  // can be scrolled in place.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

MotorPlot::Span MotorPlot::Shown(MotorModel::Clock::time_point now) const {
  Span span;
  bool first = true;
  const auto take = [&](std::int64_t halfSteps) {
    span.low = first ? halfSteps : std::min(span.low, halfSteps);
    span.high = first ? halfSteps : std::max(span.high, halfSteps);
    first = false;
  };
  const auto& positions = model_.Positions();
  auto at = std::partition_point(positions.begin(), positions.end(),
                                 [&](const auto& p) { return now - p.at > MotorModel::kPlotSpan; });
  // The line comes in from the left at the height it had before.
  if (at != positions.begin() && std::prev(at)->joined)
    take(std::prev(at)->halfSteps);
  for (; at != positions.end() && at->at <= now; ++at) {
    take(at->halfSteps);
    span.warnings += at->warned;
  }
  return span;
}

std::optional<MotorPlot::Painted> MotorPlot::NewestShown() const {
  const auto& positions = model_.Positions();
  auto newest = positions.rbegin();
  while (newest != positions.rend() && newest->at > now_)
    ++newest;
  if (newest == positions.rend())
    return std::nullopt;
  return Painted{newest->at, newest->joined};
}

MotorPlot::Bounds MotorPlot::Scale(const Span& span, const std::optional<Bounds>& was) {
  // At least a few steps high, so that a still rotor is a line across the middle.
  std::int64_t low = span.low, high = span.high;
  if (high - low < 8) {
    const std::int64_t mid = FloorDiv(low + high, 2);
    low = mid - 4;
    high = mid + 4;
  }
  if (was && was->low < low && high < was->high && was->high - was->low <= 6 * (high - low))
    return *was;
  // 1, 2, 5, 10, 20, ... steps: each scale a half step apart counts 2.
  std::int64_t round = 2;
  for (int k = 0; 4 * round < high - low; ++k)
    round = (k % 3 == 1) ? round / 2 * 5 : round * 2;
  return {FloorDiv(low, round) * round - round, CeilDiv(high, round) * round + round};
}

MotorPlot::Bounds MotorPlot::Scaled() const {
  return layout_ ? layout_->bounds : LayOut(nullptr).bounds;
}

QRect MotorPlot::Area() const { return layout_ ? layout_->inside : LayOut(nullptr).inside; }

std::int64_t MotorPlot::Layout::Column(MotorModel::Clock::time_point at) const {
  return FloorDiv(Nanoseconds(at), column);
}

int MotorPlot::Layout::X(MotorModel::Clock::time_point at) const {
  // Far off to the left counts as just off it: only the line's run from there shows.
  const std::int64_t back = std::min<std::int64_t>(right - Column(at), inside.width() + 8);
  return inside.right() - static_cast<int>(back);
}

int MotorPlot::Layout::Y(std::int64_t halfSteps) const {
  const double part = double(halfSteps - bounds.low) / double(bounds.high - bounds.low);
  return inside.bottom() - static_cast<int>(std::lround((inside.height() - 1) * part));
}

MotorPlot::Layout MotorPlot::LayOut(const Layout* was) const {
  const QFontMetrics fm = fontMetrics();
  Layout l;
  l.bounds = Scale(span_, was ? std::optional(was->bounds) : std::nullopt);
  if (was && was->bounds == l.bounds) {
    // Not measured again at each look: each measure shapes the texts afresh.
    l.top = was->top;
    l.bottom = was->bottom;
    l.labels = was->labels;
  } else {
    // Whole steps: the bounds are round numbers.
    l.top = Number(double(l.bounds.high) / 2, 0);
    l.bottom = Number(double(l.bounds.low) / 2, 0);
    l.labels = std::max(fm.horizontalAdvance(l.top), fm.horizontalAdvance(l.bottom)) + 6;
  }
  l.frame = QRect(l.labels, fm.height() / 2, width() - l.labels - 2, height() - 2 * fm.height());
  l.inside = l.frame.adjusted(1, 1, -1, -1);
  l.markSize = std::max(3, (fm.height() + 4) / 5);
  const std::int64_t span =
      std::chrono::duration_cast<std::chrono::nanoseconds>(MotorModel::kPlotSpan).count();
  // The span over the columns shown and a mark's width more: a mark reaching in at the left
  // edge is of a position the model still keeps, whether painted now or scrolled there.
  l.column = span / std::max(1, l.inside.width() + l.markSize + 2);
  l.right = l.Column(now_);
  return l;
}

void MotorPlot::Changed(MotorModel::Clock::time_point now, const Span& span) {
  now_ = now;
  span_ = span;
  std::optional<Layout> was = std::move(layout_);
  layout_ = LayOut(was ? &*was : nullptr);
  const Layout& l = *layout_;
  const std::int64_t shift = was ? l.right - was->right : 0;
  if (!was || !l.SameScale(*was) || shift < 0 || shift >= l.inside.width() ||
      l.inside.width() < 4 || l.inside.height() < 4) {
    update();
    return;
  }
  // What was painted moves left by the columns the clock has gone on; the columns that come in
  // on the right are painted by the scroll itself. Only the last line painted, which ran on to
  // the edge, and what came after it are painted again, from its column on.
  if (shift > 0)
    scroll(-static_cast<int>(shift), 0, l.inside);
  if (NewestShown() == paintedThrough_)
    return; // the line runs on as it was: the scroll brings in all there is
  int from = l.inside.left();
  if (paintedThrough_)
    from = std::max(from, l.X(paintedThrough_->at) - l.markSize - 2);
  if (from <= l.inside.right())
    update(QRect(QPoint(from, l.inside.top()), l.inside.bottomRight()));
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
    layout_ = LayOut(nullptr);
  const Layout& l = *layout_;
  const QRect dirty = event->rect();
  p.fillRect(dirty, pal.brush(backgroundRole()));
  p.fillRect(l.frame, pal.color(QPalette::Base));
  p.setPen(pal.color(QPalette::Mid));
  p.drawRect(l.frame.adjusted(0, 0, -1, -1));
  // Texts only where painted: each is laid out anew.
  p.setPen(pal.color(QPalette::WindowText));
  const QRect top(0, l.frame.top() - fm.height() / 2, l.labels - 4, fm.height());
  const QRect bottom(0, l.frame.bottom() - fm.height() / 2, l.labels - 4, fm.height());
  if (dirty.intersects(top))
    p.drawText(top, Qt::AlignRight | Qt::AlignVCenter, l.top);
  if (dirty.intersects(bottom))
    p.drawText(bottom, Qt::AlignRight | Qt::AlignVCenter, l.bottom);
  const QRect times(l.frame.left(), l.frame.bottom() + 2, l.frame.width(), fm.height());
  if (dirty.intersects(times)) {
    const int seconds = static_cast<int>(std::chrono::seconds(MotorModel::kPlotSpan).count());
    p.drawText(times, Qt::AlignLeft | Qt::AlignTop, Text(res::kMotorPlotAgo).arg(seconds));
    p.drawText(times, Qt::AlignHCenter | Qt::AlignTop, Text(res::kMotorPlotSteps));
    p.drawText(times, Qt::AlignRight | Qt::AlignTop, Text(res::kMotorPlotNow));
  }
  const QRect wanted = dirty & l.inside;
  if (l.inside.width() < 4 || l.inside.height() < 4 || wanted.isEmpty())
    return;

  // The line: two pixels wide, each piece an unsmoothed rectangle, as it only runs across or up
  // and down. The height holds from one byte to the next; in a pixel column, all the heights
  // it took in that column's time. Inside the frame only: that is what is scrolled.
  p.setClipRect(l.inside);
  const QBrush lineBrush(colours.plotLine);
  const auto piece = [&](QPoint a, QPoint b) {
    const QRect r(QPoint(std::min(a.x(), b.x()) - 1, std::min(a.y(), b.y()) - 1),
                  QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    if (r.intersects(wanted))
      p.fillRect(r, lineBrush);
  };
  std::vector<QPoint> marks;
  bool open = false;                   // a line runs on from the last column
  int x = 0, low = 0, high = 0, y = 0; // the last column, its heights, the height it ended at
  // From the last position left of what is painted, marks' width and more: the height the
  // line comes in at.
  const auto& positions = model_.Positions();
  const std::int64_t firstColumn = l.right - (l.inside.right() - wanted.left()) - l.markSize - 2;
  auto from = std::partition_point(positions.begin(), positions.end(),
                                   [&](const auto& p) { return l.Column(p.at) < firstColumn; });
  if (from != positions.begin())
    --from;
  for (auto it = from; it != positions.end() && it->at <= now_; ++it) {
    const MotorPositionSeen& at = *it;
    const int ax = l.X(at.at), ay = l.Y(at.halfSteps);
    if (at.warned)
      marks.emplace_back(ax, ay);
    if (open && ax == x) {
      low = std::min(low, ay);
      high = std::max(high, ay);
    } else {
      if (open) {
        piece({x, low}, {x, high});
        piece({x, y}, {ax, y});
        low = std::min(y, ay);
        high = std::max(y, ay);
      } else {
        low = high = ay;
      }
      x = ax;
    }
    y = ay;
    open = true;
    if (!at.joined) {
      piece({x, low}, {x, high});
      open = false;
    }
  }
  if (open) {
    piece({x, low}, {x, high});
    piece({x, y}, {l.inside.right() + 1, y});
  }
  // What the line on the screen now runs on from; a paint short of the right edge did not
  // bring it up to date there.
  if (wanted.right() == l.inside.right())
    paintedThrough_ = NewestShown();
  p.setRenderHint(QPainter::Antialiasing);
  const qreal r = l.markSize;
  p.setPen(QPen(pal.color(QPalette::Text), 1));
  p.setBrush(colours.listWarning);
  for (const QPoint& mark : marks) {
    if (!QRect(mark.x() - l.markSize - 1, mark.y() - l.markSize - 1, 2 * l.markSize + 3,
               2 * l.markSize + 3)
             .intersects(wanted))
      continue;
    // A point's two pixels of line are left of and above it: the mark is centred on them.
    const QPointF at(mark);
    QPolygonF diamond;
    diamond << at + QPointF(0, -r) << at + QPointF(r, 0) << at + QPointF(0, r)
            << at + QPointF(-r, 0);
    p.drawPolygon(diamond);
  }
}

} // namespace ravelin
