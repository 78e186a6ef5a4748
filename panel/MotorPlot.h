// The motor view's plot of the run.
#pragma once

#include "drive/MotorModel.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace ravelin {

// The rotor's position over the last seconds as a line, each warning a mark on it: a jump on
// a direction switch, a restart at Run and a stall read at a glance.
//
// Kept cheap at 30 paints a second: time moves in whole pixel columns, so that what is painted
// already is moved aside (QWidget::scroll) rather than painted again, and the scale's bounds are
// round numbers with room on both sides, which a run passes through seldom. A paint normally
// draws only the newest columns.
class MotorPlot final : public QWidget {
public:
  MotorPlot(const MotorModel& model, QWidget* parent);
  QSize minimumSizeHint() const override {
    return {12 * fontMetrics().averageCharWidth(), 4 * fontMetrics().height()};
  }
  QSize sizeHint() const override {
    return {minimumSizeHint().width() * 2, 5 * fontMetrics().height()};
  }
  // Lowest and highest position the line takes over the last kPlotSpan, in half steps (with
  // the height it enters at from before), and the warnings on it.
  struct Span {
    std::int64_t low = 0, high = 0;
    int warnings = 0;
  };
  Span Shown(MotorModel::Clock::time_point now) const;
  // The model as it stood at now, span its Shown(now): painted again where that changes it.
  void Changed(MotorModel::Clock::time_point now, const Span& span);

  // The scale's bounds in half steps, as written beside the plot.
  struct Bounds {
    std::int64_t low = 0, high = 0;
    friend bool operator==(const Bounds&, const Bounds&) = default;
  };
  // For a span, whole multiples of 1, 2 or 5 times a power of ten steps, with room of at least
  // a quarter of the span above and below; those that were are kept while the span stays
  // inside them and fills a sixth of them or more.
  static Bounds Scale(const Span& span, const std::optional<Bounds>& was);
  Bounds Scaled() const;
  // Where the line and the marks are drawn: inside the frame.
  QRect Area() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  // Where the parts stand for the span shown.
  struct Layout {
    Bounds bounds;
    QString top, bottom;     // the bounds as written beside the plot
    int labels = 0;          // their width
    QRect frame;             // the plot's own, with its frame
    QRect inside;            // within the frame: the line and the marks
    std::int64_t column = 1; // a pixel column's time, in nanoseconds
    std::int64_t right = 0;  // the column at the right edge, counted from the clock's epoch
    int markSize = 3;        // a mark's half width
    // A time's column, and its x.
    std::int64_t Column(MotorModel::Clock::time_point at) const;
    int X(MotorModel::Clock::time_point at) const;
    int Y(std::int64_t halfSteps) const;
    bool SameScale(const Layout& o) const {
      return bounds == o.bounds && labels == o.labels && frame == o.frame && column == o.column;
    }
  };
  // The layout at now_ for span_, with the bounds of the one that was if they still hold.
  Layout LayOut(const Layout* was) const;

  const MotorModel& model_;
  MotorModel::Clock::time_point now_ = MotorModel::Clock::now();
  Span span_;
  std::optional<Layout> layout_;
  // The newest position the last paint drew: its line ran on to the right edge unless the
  // position was forgotten there, and what came after it starts there.
  struct Painted {
    MotorModel::Clock::time_point at;
    bool joined = true;
    friend bool operator==(const Painted&, const Painted&) = default;
  };
  std::optional<Painted> paintedThrough_;
  std::optional<Painted> NewestShown() const;
};

} // namespace ravelin
