#include "panel/MotorPlot.h"

#include "panel/MotorColours.h"
#include "panel/MotorViewTexts.h"

#include "res/Resources.h"
#include "res/Texts.h"

#include <QPainter>

#include <algorithm>
#include <limits>

namespace ravelin {

// Every text in the user's language.
using res::Text;

MotorPlot::MotorPlot(const MotorModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setAccessibleName(Text(res::kMotorPlotName));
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

void MotorPlot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  const MotorColours& colours = Colours(pal);
  const QFontMetrics fm = fontMetrics();
  const auto now = MotorModel::Clock::now();
  const Span span = Shown(now);
  // At least a few steps high, so that a still rotor is a line across the middle.
  std::int64_t low = span.low, high = span.high;
  if (high - low < 8) {
    const std::int64_t mid = (low + high) / 2;
    low = mid - 4;
    high = mid + 4;
  }
  const QString top = Number(high / 2.0, 1), bottom = Number(low / 2.0, 1);
  const int labels = std::max(fm.horizontalAdvance(top), fm.horizontalAdvance(bottom)) + 6;
  const QRect area(labels, fm.height() / 2, width() - labels - 2, height() - 2 * fm.height());
  p.fillRect(area, pal.color(QPalette::Base));
  p.setPen(pal.color(QPalette::Mid));
  p.drawRect(area.adjusted(0, 0, -1, -1));
  p.setPen(pal.color(QPalette::WindowText));
  p.drawText(QRect(0, area.top() - fm.height() / 2, labels - 4, fm.height()),
             Qt::AlignRight | Qt::AlignVCenter, top);
  p.drawText(QRect(0, area.bottom() - fm.height() / 2, labels - 4, fm.height()),
             Qt::AlignRight | Qt::AlignVCenter, bottom);
  const int seconds = static_cast<int>(std::chrono::seconds(MotorModel::kPlotSpan).count());
  p.drawText(QRect(area.left(), area.bottom() + 2, area.width(), fm.height()),
             Qt::AlignLeft | Qt::AlignTop, Text(res::kMotorPlotAgo).arg(seconds));
  p.drawText(QRect(area.left(), area.bottom() + 2, area.width(), fm.height()),
             Qt::AlignHCenter | Qt::AlignTop, Text(res::kMotorPlotSteps));
  p.drawText(QRect(area.left(), area.bottom() + 2, area.width(), fm.height()),
             Qt::AlignRight | Qt::AlignTop, Text(res::kMotorPlotNow));
  if (area.width() < 4 || area.height() < 4)
    return;

  const double span_s = Seconds(MotorModel::kPlotSpan);
  const auto x = [&](MotorModel::Clock::time_point t) {
    return area.left() + area.width() * (1 - Seconds(now - t) / span_s);
  };
  const auto y = [&](std::int64_t halfSteps) {
    return area.bottom() - area.height() * double(halfSteps - low) / double(high - low);
  };
  p.setClipRect(area);
  // The position holds from one byte to the next: steps, not slopes. At most one corner a
  // pixel column: a hot loop's thousands of bytes draw as the same line for far less.
  QPolygonF line;
  QList<QPolygonF> lines;
  QList<QPointF> marks;
  int column = std::numeric_limits<int>::min();
  for (const MotorPositionSeen& at : model_.Positions()) {
    const QPointF point(x(at.at), y(at.halfSteps));
    if (at.warned)
      marks << point;
    if (!line.isEmpty() && static_cast<int>(point.x()) == column) {
      line.back().setY(point.y()); // the same column: its last height stands
    } else {
      if (!line.isEmpty())
        line << QPointF(point.x(), line.back().y());
      line << point;
      column = static_cast<int>(point.x());
    }
    if (!at.joined) {
      lines << line;
      line.clear();
    }
  }
  if (!line.isEmpty()) {
    line << QPointF(area.right(), line.back().y());
    lines << line;
  }
  p.setPen(QPen(colours.plotLine, 2));
  for (const QPolygonF& part : lines)
    p.drawPolyline(part);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal r = std::max(3.0, fm.height() / 5.0);
  p.setPen(QPen(pal.color(QPalette::Text), 1));
  p.setBrush(colours.listWarning);
  for (const QPointF& mark : marks) {
    QPolygonF diamond;
    diamond << mark + QPointF(0, -r) << mark + QPointF(r, 0) << mark + QPointF(0, r)
            << mark + QPointF(-r, 0);
    p.drawPolygon(diamond);
  }
}

} // namespace ravelin
