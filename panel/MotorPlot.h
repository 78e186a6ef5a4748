// The motor view's plot of the run.
#pragma once

#include "drive/MotorModel.h"

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace ravelin {

// The rotor's position over the last seconds as a line, each warning a mark on it: a jump on
// a direction switch, a restart at Run and a stall read at a glance.
class MotorPlot final : public QWidget {
public:
  MotorPlot(const MotorModel& model, QWidget* parent);
  QSize minimumSizeHint() const override {
    return {12 * fontMetrics().averageCharWidth(), 4 * fontMetrics().height()};
  }
  QSize sizeHint() const override {
    return {minimumSizeHint().width() * 2, 5 * fontMetrics().height()};
  }
  // Lowest and highest position shown, in half steps, and the warnings shown.
  struct Span {
    std::int64_t low = 0, high = 0;
    int warnings = 0;
  };
  Span Shown(MotorModel::Clock::time_point now) const;
  // The model as it stood at now, span its Shown(now): painted again where that changes it.
  void Changed(MotorModel::Clock::time_point now, const Span& span);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  // Where the parts stand for the span shown.
  struct Layout {
    std::int64_t low = 0, high = 0; // the bounds, in half steps
    QString top, bottom;            // and as written beside the plot
    int labels = 0;                 // the bounds' width
    QRect area;                     // the plot's own
    QList<QPolygonF> lines;         // the line, in pieces where the position was forgotten
    QList<QPointF> marks;           // the warnings on it
    qreal markSize = 3;             // a mark's half width
  };
  // The layout and the line for span_ at now_.
  Layout LayOut() const;
  // The rows a strip of kStrip columns of the line and its marks reach; top > bottom: none.
  static constexpr int kStrip = 8;
  struct Reach {
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();
  };
  std::vector<Reach> Reaches(const Layout& l) const;
  static QRectF Piece(QPointF a, QPointF b);

  const MotorModel& model_;
  MotorModel::Clock::time_point now_ = MotorModel::Clock::now();
  Span span_;
  std::optional<Layout> layout_;
};

} // namespace ravelin
