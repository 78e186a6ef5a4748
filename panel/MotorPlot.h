// The motor view's plot of the run.
#pragma once

#include "drive/MotorModel.h"

#include <QWidget>

#include <cstdint>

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

protected:
  void paintEvent(QPaintEvent*) override;

private:
  const MotorModel& model_;
};

} // namespace ravelin
