// CMotorPanelDlg: the control panel. It owns the drive and the application icon, exchanges the
// drive's fields with its controls, and routes every click, timer expiry and system command to
// the drive or the framework. The drive sees it only as its host.
#pragma once

#include "drive/Drive.h"
#include "framework/Dialog.h"

#include <QIcon>

#include <optional>
#include <string>

namespace ravelin {

class CMotorPanelDlg final : public framework::CDialog, private DriveHost {
public:
  // portNotice: why the port could not be had, told once the panel is shown.
  explicit CMotorPanelDlg(PortWriter& port, std::optional<std::string> portNotice = std::nullopt);

  Drive& GetDrive() { return drive_; }

protected:
  void DoDataExchange(framework::CDataExchange* pDX) override;
  bool OnInitDialog() override;
  void OnOK() override;
  bool OnEvent(framework::Event& e) override;

private:
  using Row = framework::EventMapEntry<CMotorPanelDlg>;
  static const Row kEventMap[];

  void OnSysCommand(unsigned id, long param);
  void OnPaint();
  QIcon OnQueryDragIcon();
  void OnBitButton(int id);
  void OnReset();
  void OnTimer(int id);
  void OnRunMotor();
  void OnStopMotor();
  void OnSingleStep();
  void OnStepChoice();
  void OnPortNotice();

  void LoadPanel() override;
  bool SavePanel() override;
  bool StartStepTimer(int timerId, int periodMs) override;
  void KillStepTimer(int timerId) override;
  void ShowMessage(std::string_view text, std::optional<std::string_view> caption,
                   MessageIcon icon) override;

  Drive drive_;
  QIcon m_hIcon;
  std::optional<std::string> portNotice_;
};

// Where a minimized panel draws its icon: centred, the division rounding toward zero.
QPoint IconOrigin(QSize client, QSize icon);

} // namespace ravelin
