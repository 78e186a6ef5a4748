#include "panel/MotorPanelDlg.h"

#include "panel/AboutBoxDlg.h"
#include "res/Texts.h"
#include "res/resource.h"

#include "framework/DataExchange.h"
#include "framework/Paint.h"
#include "framework/Resources.h"

namespace ravelin {
namespace {

using framework::Msg;
using namespace res;

constexpr int kPortNoticeEvent = 1;

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

const CMotorPanelDlg::Row CMotorPanelDlg::kEventMap[] = {
    Row::SysCommand(&CMotorPanelDlg::OnSysCommand),
    Row::Paint(&CMotorPanelDlg::OnPaint),
    Row::QueryDragIcon(&CMotorPanelDlg::OnQueryDragIcon),
    Row::ClickedRange(IDC_BIT0, IDC_BIT3, &CMotorPanelDlg::OnBitButton),
    Row::Clicked(IDC_RESET, &CMotorPanelDlg::OnReset),
    Row::Timer(&CMotorPanelDlg::OnTimer),
    Row::Clicked(IDC_RUN, &CMotorPanelDlg::OnRunMotor),
    Row::Clicked(IDC_STOP, &CMotorPanelDlg::OnStopMotor),
    Row::Clicked(IDC_SINGLE_STEP, &CMotorPanelDlg::OnSingleStep),
    Row::Clicked(IDC_REVERSE, &CMotorPanelDlg::OnStepChoice),
    Row::Clicked(IDC_FORWARD, &CMotorPanelDlg::OnStepChoice),
    Row::Clicked(IDC_HALF_STEP, &CMotorPanelDlg::OnStepChoice),
    Row::Clicked(IDC_FULL_STEP, &CMotorPanelDlg::OnStepChoice),
    Row::Posted(kPortNoticeEvent, &CMotorPanelDlg::OnPortNotice),
};

CMotorPanelDlg::CMotorPanelDlg(PortWriter& port, std::optional<std::string> portNotice)
    : CDialog(IDD_CONTROL_PANEL),
      drive_(*this, port),
      m_hIcon(framework::AfxGetResourceModule().LoadIcon(IDI_APP)),
      portNotice_(std::move(portNotice)) {}

bool CMotorPanelDlg::OnEvent(framework::Event& e) {
  return framework::DispatchEventMap<CMotorPanelDlg>(*this, kEventMap, e);
}

void CMotorPanelDlg::DoDataExchange(framework::CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DriveState& s = drive_.State();
  framework::DDX_Text(pDX, IDC_INTERVAL, s.intervalMs);
  framework::DDV_MinMaxInt(pDX, s.intervalMs, 10, 1000);
  framework::DDX_Text(pDX, IDC_PORT_BITS, s.bitDisplay);
  framework::DDX_Radio(pDX, IDC_HALF_STEP, s.stepMode);
  framework::DDX_Radio(pDX, IDC_FORWARD, s.direction);
}

bool CMotorPanelDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (framework::CMenu* systemMenu = GetSystemMenu(false)) {
    const QString about = framework::AfxGetResourceModule().LoadString(IDS_ABOUT_MENU);
    if (!about.isEmpty()) {
      systemMenu->AppendMenu(framework::CMenu::MF_SEPARATOR);
      systemMenu->AppendMenu(framework::CMenu::MF_STRING, IDM_ABOUT, about);
    }
  }
  SetIcon(m_hIcon, true);
  SetIcon(m_hIcon, false);
  if (portNotice_)
    PostEvent({Msg::Posted, kPortNoticeEvent});
  return true;
}

void CMotorPanelDlg::OnOK() {
  // The flag stays: a refused save leaves the panel open with stepping stopped.
  if (drive_.State().running)
    KillTimer(STEP_TIMER_ID);
  CDialog::OnOK();
}

void CMotorPanelDlg::OnSysCommand(unsigned id, long) {
  if ((id & 0xFFF0) == IDM_ABOUT) {
    CAboutBoxDlg about;
    about.DoModal();
  } else {
    Default();
  }
}

QPoint IconOrigin(QSize client, QSize icon) {
  return {(client.width() - icon.width() + 1) / 2, (client.height() - icon.height() + 1) / 2};
}

void CMotorPanelDlg::OnPaint() {
  if (!IsIconic()) {
    Default();
    return;
  }
  framework::CPaintDC dc(*this);
  framework::SendIconEraseBkgnd(*this, dc);
  const QSize icon(framework::GetSystemMetrics(framework::SM_CXICON),
                   framework::GetSystemMetrics(framework::SM_CYICON));
  const QPoint at = IconOrigin(GetClientRect().size(), icon);
  dc.DrawIcon(at.x(), at.y(), m_hIcon);
}

QIcon CMotorPanelDlg::OnQueryDragIcon() { return m_hIcon; }

void CMotorPanelDlg::OnBitButton(int id) { drive_.ToggleBit(id - IDC_BIT0); }
void CMotorPanelDlg::OnReset() { drive_.ResetOutputs(); }

void CMotorPanelDlg::OnTimer(int) {
  drive_.AdvanceStep();
  Default();
}

void CMotorPanelDlg::OnRunMotor() { drive_.StartRun(); }
void CMotorPanelDlg::OnStopMotor() { drive_.StopRun(); }
void CMotorPanelDlg::OnSingleStep() { drive_.AdvanceStep(); }

// The choice reaches the drive at once; a refused interval keeps the old one (the result is
// not looked at).
void CMotorPanelDlg::OnStepChoice() { (void)UpdateData(true); }

void CMotorPanelDlg::OnPortNotice() {
  MessageBox(ToQString(Substitute(kPortNotice, "reason", *portNotice_)), std::nullopt,
             framework::BoxIcon::Exclamation);
}

void CMotorPanelDlg::LoadPanel() { UpdateData(false); }
bool CMotorPanelDlg::SavePanel() { return UpdateData(true); }

bool CMotorPanelDlg::StartStepTimer(int timerId, int periodMs) {
  return SetTimer(timerId, static_cast<unsigned>(periodMs)) != 0;
}

void CMotorPanelDlg::KillStepTimer(int timerId) { KillTimer(timerId); }

void CMotorPanelDlg::ShowMessage(std::string_view text, std::optional<std::string_view> caption,
                                 MessageIcon icon) {
  MessageBox(ToQString(text), caption ? std::optional(ToQString(*caption)) : std::nullopt,
             icon == MessageIcon::Exclamation ? framework::BoxIcon::Exclamation
                                              : framework::BoxIcon::None);
}

} // namespace ravelin
