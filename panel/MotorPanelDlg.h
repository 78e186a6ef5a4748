// CMotorPanelDlg: the control panel. It owns the drive and the application icon, exchanges the
// drive's fields with its controls, and routes every click, timer expiry and system command to
// the drive or the framework. The drive sees it only as its host.
#pragma once

#include "drive/Drive.h"
#include "drive/MotorModel.h"
#include "drive/MotorTap.h"
#include "framework/Accessibility.h"
#include "framework/Dialog.h"
#include "panel/MotorView.h"

#include <QIcon>
#include <QPointer>

#include <optional>
#include <string>

namespace ravelin {

class CMotorPanelDlg final : public framework::CDialog, private DriveHost {
public:
  // portNotice: why the port could not be had, told once the panel is shown.
  // motorView: whether the motor view opens at start, and its steps per revolution.
  explicit CMotorPanelDlg(PortWriter& port, std::optional<std::string> portNotice = std::nullopt,
                          MotorViewStart motorView = {});
  ~CMotorPanelDlg() override;

  Drive& GetDrive() { return drive_; }
  // Opens the motor view, or brings it to the front; null before the panel's window exists.
  MotorView* ShowMotorView();
  // Null until first opened and once the panel's window is gone.
  MotorView* GetMotorView() const { return motorView_; }

protected:
  void DoDataExchange(framework::CDataExchange* pDX) override;
  bool OnInitDialog() override;
  void OnOK() override;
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
  bool StartStepTimer(unsigned timerId, int periodMs) override;
  void KillStepTimer(unsigned timerId) override;
  void Tell(const DriveNotice& notice) override;

  PortWriter& port_;
  Drive drive_;
  QIcon icon_; // the application's, for the window and a minimized panel
  std::optional<std::string> portNotice_;
  // The motor view and what it shows. The tap stands before the port only while the view is
  // open; closed, the step path is the one without a view.
  MotorModel motor_;
  MotorTap motorTap_;
  QPointer<MotorView> motorView_;
  bool openMotorViewAtStart_;
  std::optional<framework::Announcer> announcer_; // the new pattern, for a screen reader
};

// Where a minimized panel draws its icon: centred, the division rounding toward zero.
QPoint IconOrigin(QSize client, QSize icon);

} // namespace ravelin
