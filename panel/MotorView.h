// MotorView: a window beside the panel that shows what the bytes written to the port do to a
// stepper motor: the coils they energise, the rotor with its pointer and the field's direction,
// a plot of the run, steps, angle, revolutions, speed, the pattern, what a real rotor may not
// follow (now, counted, and the last ones) and whether the writes get through. It only shows
// the model; the panel feeds the model while the view is open.
#pragma once

#include "drive/CoilOutputs.h"
#include "drive/MotorModel.h"
#include "framework/ThrottledCall.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QComboBox;
class QListWidget;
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

enum class Readout { Steps, Angle, Revolutions, Speed, Pattern, Warning, Counts, Port };
inline constexpr int kReadouts = 8;

class MotorDrawing;
class MotorPlot;

class MotorView final : public QWidget {
public:
  // simulated: there is no port, and the model sees the bytes that would have been written.
  // outputs: where the coil lines come out, as the view labels them.
  MotorView(MotorModel& model, bool simulated, QWidget* owner, const CoilOutputs& outputs = {});
  ~MotorView() override;

  // Shows the view: the first time beside owner (its frame), then where it was left, each time
  // where it covers none of owner. pairCentred: both come up together, the pair centred.
  void Open(QWidget& owner, bool pairCentred = false);
  // The model has taken a byte: texts, coils and plot are painted together, at most about 30
  // times a second, always ending on the last state.
  void ModelChanged();
  // Called with true when the view is opened and false when it is closed (not minimized).
  void SetOpenHandler(std::function<void(bool open)> handler) { openHandler_ = std::move(handler); }
  // Where a new kind of warning is told for a screen reader.
  void SetWarningTeller(std::function<void(const QString&)> tell) {
    tellWarning_ = std::move(tell);
  }

  QString ReadoutText(Readout which) const;
  QPushButton* ZeroButton() const { return zero_; }
  QPushButton* ForgetButton() const { return forget_; }
  QComboBox* StepsPerRevChoice() const { return stepsPerRev_; }
  QListWidget* WarningList() const { return warnings_; }
  QWidget* Drawing() const;
  QWidget* Plot() const;
  // The readouts, the list and the drawings' descriptions, now.
  void Refresh();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Place(const QWidget& owner, bool pairCentred);
  void ShowWarning(bool warned);

  MotorModel& model_;
  QWidget* content_;
  CoilOutputs outputs_;
  bool simulated_;
  MotorDrawing* drawing_;
  MotorPlot* plot_;
  std::array<framework::StaticText*, kReadouts> readouts_{};
  QListWidget* warnings_;
  QPushButton* zero_;
  QPushButton* forget_;
  QComboBox* stepsPerRev_;
  std::function<void(bool)> openHandler_;
  std::function<void(const QString&)> tellWarning_;
  std::optional<QPoint> leftAt_;         // where the user last had its frame
  std::function<void()> pairComingUp_;   // sets the pair again while both come up
  std::uint64_t listedSerial_ = 0;       // the model's warnings up to this one are in the list
  std::optional<MotorWarning> toldKind_; // the kind a screen reader last heard of
  std::optional<bool> warningShown_;
  std::array<std::int64_t, 3> countsShown_{-1, -1, -1}; // the counts the readout shows
  std::optional<std::optional<std::pair<std::uint8_t, int>>> portShown_; // the failure it shows
  // Texts and drawings at the pace of the panel's bit display, all from one look at the model.
  std::unique_ptr<framework::ThrottledCall> pace_;
  QTimer speedFalls_; // the speed falls to 0 a second after the last move, with no byte to say so
};

} // namespace ravelin
