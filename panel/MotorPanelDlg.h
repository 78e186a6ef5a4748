// CMotorPanelDlg: the control panel. It owns the drive and the application icon, exchanges the
// drive's fields with its controls, and routes every click, timer expiry and system command to
// the drive or the framework. The drive steps on a thread of its own; the panel shows what it
// did, woken at most once a paint period. The drive sees it only as its host.
#pragma once

#include "drive/Drive.h"
#include "drive/MotorModel.h"
#include "drive/MotorTap.h"
#include "framework/Announcer.h"
#include "framework/Dialog.h"
#include "panel/MotorView.h"

#include <QIcon>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ravelin {

// What a remote control hears of the panel: that what it shows may have changed, the end of a
// Move, and a port write that failed, as its box opens.
class PanelObserver {
public:
  virtual ~PanelObserver() = default;
  virtual void PanelChanged() = 0;
  virtual void MoveEnded(std::int64_t stepsDone) = 0;
  virtual void PortWriteFailed(const QString& message) = 0;
};

class CMotorPanelDlg final : public framework::CDialog, private DriveHost {
public:
  // portNotice: why the port could not be had, told once the panel is shown.
  // motorView: whether the motor view opens at start, and its steps per revolution.
  // outputs: the port's data lines, or the GPIO lines chosen in their place.
  explicit CMotorPanelDlg(PortWriter& port, std::optional<std::string> portNotice = std::nullopt,
                          MotorViewStart motorView = {}, CoilOutputs outputs = {});
  ~CMotorPanelDlg() override;

  Drive& GetDrive() { return drive_; }
  // Real-time priority for the drive's step thread: what the rtprio limit gave it, else what
  // RealtimeKit grants. told hears the outcome once it is known, on this thread, with
  // RealtimeKit's refusal (or why it could not be asked) when it was asked and did not grant.
  void AskForRealtime(std::function<void(StepPriority, const QString& refusal)> told);
  // Opens the motor view, or brings it to the front; null before the panel's window exists.
  // pairCentred: the panel and the view come up together, side by side in the middle.
  MotorView* ShowMotorView(bool pairCentred = false);
  // Null until first opened and once the panel's window is gone.
  MotorView* GetMotorView() const { return motorView_; }

  // Remote control: set before the panel runs, the title says so and the motor model is fed
  // every byte, the motor view open or not. Null: none.
  void SetRemoteControl(PanelObserver* observer);
  // The interval box shows intervalMs and is saved, as a radio button's click saves it.
  void EnterInterval(int intervalMs);
  const MotorModel& Model() const { return motor_; }

protected:
  void DoDataExchange(framework::CDataExchange* pDX) override;
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  bool OnEvent(framework::Event& e) override;

private:
  using Row = framework::EventMapEntry<CMotorPanelDlg>;
  static const Row kEventMap[];

  void OnSysCommand(unsigned id);
  void OnPaint();
  QIcon OnQueryDragIcon();
  void OnBitButton(unsigned id);
  void OnReset();
  void OnTimer(unsigned id);
  void OnRunMotor();
  void OnStopMotor();
  void OnSingleStep();
  void OnStepChoice();
  void OnPortNotice();
  void OnOpenMotorView();

  void LoadPanel() override;
  bool SavePanel() override;
  void ShowFailure(const DriveFailure& failure) override;
  void MoveEnded(std::int64_t stepsDone) override;
  // What the drive did since the last look, into the controls and the motor view.
  void ShowDrive();

  PortWriter& port_;
  QIcon icon_; // the application's, for the window and a minimized panel
  std::optional<std::string> portNotice_;
  CoilOutputs outputs_;
  // The motor view and what it shows. The tap stands before the port only while the view is
  // open; closed, the step path is the one without a view.
  MotorModel motor_;
  MotorTap motorTap_;
  // After the tap, which it writes to: it goes first.
  Drive drive_;
  QSocketNotifier driveChanged_;
  QObject answers_;                               // RealtimeKit's answer goes with the panel
  QTimer nextLook_;                               // the paint pace
  std::chrono::steady_clock::time_point lookDue_; // the next point of its grid
  QPointer<MotorView> motorView_;
  bool openMotorViewAtStart_;
  std::optional<framework::Announcer> announcer_; // the new pattern, for a screen reader
  PanelObserver* remote_ = nullptr;
};

// Where a minimized panel draws its icon: centred, the division rounding toward zero.
QPoint IconOrigin(QSize client, QSize icon);

} // namespace ravelin
