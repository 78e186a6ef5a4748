// MotorView: a window beside the panel that shows what the bytes written to the port do to a
// stepper motor: the coils they energise, the rotor and its pointer, steps, angle, revolutions,
// speed, the pattern and what a real rotor may not follow. It only shows the model; the panel
// feeds the model while the view is open.
#pragma once

#include "drive/CoilOutputs.h"
#include "drive/MotorModel.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QPushButton;

namespace framework {
class StaticText;
}

namespace ravelin {

// How the panel starts the view: from the command line.
struct MotorViewStart {
  bool open = false;
  int stepsPerRev = kDefaultStepsPerRev;
};

enum class Readout { Steps, Angle, Revolutions, Speed, Pattern, Warning };
inline constexpr int kReadouts = 6;

class MotorDrawing;

class MotorView final : public QWidget {
public:
  // simulated: there is no port, and the model sees the bytes that would have been written.
  // outputs: where the coil lines come out, as the view labels them.
  MotorView(MotorModel& model, bool simulated, QWidget* owner, const CoilOutputs& outputs = {});

  // Shows the view: the first time beside owner (its frame), then where it was left.
  void Open(QWidget& owner);
  // The model has taken a byte: drawn within a frame, the readouts within a quarter second.
  void ModelChanged();
  // Called with true when the view is opened and false when it is closed (not minimized).
  void SetOpenHandler(std::function<void(bool open)> handler) { openHandler_ = std::move(handler); }

  QString ReadoutText(Readout which) const;
  QPushButton* ZeroButton() const { return zero_; }
  QComboBox* StepsPerRevChoice() const { return stepsPerRev_; }
  QWidget* Drawing() const;
  // The readouts and the drawing's description, now.
  void Refresh();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void RefreshSoon();
  void PlaceBeside(const QWidget& owner);

  MotorModel& model_;
  CoilOutputs outputs_;
  MotorDrawing* drawing_;
  std::array<framework::StaticText*, kReadouts> readouts_{};
  QPushButton* zero_;
  QComboBox* stepsPerRev_;
  std::function<void(bool)> openHandler_;
  std::optional<QPoint> leftAt_; // where the user last had it
  // The readouts, and so what a screen reader announces, change at most four times a second,
  // and always to the last state.
  QElapsedTimer sinceRefresh_;
  QTimer refreshLater_;
};

} // namespace ravelin
