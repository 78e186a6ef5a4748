#include "panel/MotorPanelDlg.h"

#include "panel/AboutBoxDlg.h"
#include "panel/RealtimeKit.h"
#include "res/GpioTexts.h"
#include "res/Resources.h"
#include "res/Texts.h"
#include "res/resource.h"

#include "framework/App.h"
#include "framework/Controls.h"
#include "framework/DataExchange.h"
#include "framework/Paint.h"
#include "framework/Resources.h"
#include "framework/SystemMetrics.h"
#include "framework/Translation.h"

#include <QComboBox>
#include <QPushButton>

#include <cstring>

namespace ravelin {
namespace {

using framework::Msg;
using namespace res;

constexpr unsigned kPortNoticeEvent = 1;
constexpr unsigned kOpenMotorViewEvent = 2;
// While the motor runs, the pattern is told about once a second: any more would drown speech.
constexpr std::chrono::seconds kPatternAnnouncementGap{1};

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
    Row::Posted(kOpenMotorViewEvent, &CMotorPanelDlg::OnOpenMotorView),
};

CMotorPanelDlg::CMotorPanelDlg(PortWriter& port, std::optional<std::string> portNotice,
                               MotorViewStart motorView, CoilOutputs outputs)
    : CDialog(IDD_CONTROL_PANEL), port_(port),
      icon_(framework::AfxGetResourceModule().LoadIcon(IDI_APP)),
      portNotice_(std::move(portNotice)), outputs_(std::move(outputs)),
      motor_(motorView.stepsPerRev), motorTap_(port), drive_(*this, port),
      driveChanged_(drive_.ChangesFd(), QSocketNotifier::Read),
      openMotorViewAtStart_(motorView.open) {
  nextLook_.setSingleShot(true);
  nextLook_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&nextLook_, &QTimer::timeout, [this] { ShowDrive(); });
  QObject::connect(&driveChanged_, &QSocketNotifier::activated, [this] { ShowDrive(); });
  (void)drive_.Listen();
}

// The view goes first, while the drive it hands back its port to is still here; then the
// window, whose going stops the steps.
CMotorPanelDlg::~CMotorPanelDlg() {
  delete motorView_;
  DestroyWindow();
  drive_.HaltSteps();
}

void CMotorPanelDlg::AskForRealtime(std::function<void(StepPriority, const QString&)> told) {
  const StepPriority now = drive_.Priority();
  if (now != StepPriority::Normal || drive_.StepThreadId() == 0) {
    told(now, {});
    return;
  }
  MakeThreadRealtime(drive_.StepThreadId(), kStepThreadPriority, &answers_,
                     [this, told = std::move(told)](bool granted, const QString& refusal) {
                       if (granted)
                         drive_.GrantedByRtkit();
                       told(drive_.Priority(), refusal);
                     });
}

// Woken by the drive's first change after a quiet time, then by its own pace: a look at most
// once a paint period while the motor runs, the last step shown within a period of it.
void CMotorPanelDlg::ShowDrive() {
  for (;;) {
    if (drive_.HasChanges()) {
      // The next look is set before this one, which may open a box and wait in it. Looks keep
      // to a grid of paint periods, as the display's paints do: timed from each look, they
      // would come later each time, and more of them would find the pattern already shown
      // (4 steps since the last look at 10 ms). A millisecond past each point: the display's
      // own grid starts a little after this look, at its load, and an early look would not paint.
      using namespace std::chrono_literals;
      const auto now = std::chrono::steady_clock::now();
      const auto period = framework::StaticText::kPaintPeriod;
      lookDue_ = now - lookDue_ < period ? lookDue_ + period : now + period;
      nextLook_.start(std::chrono::ceil<std::chrono::milliseconds>(lookDue_ - now) + 1ms);
      (void)drive_.ShowChanges();
      return;
    }
    if (drive_.Listen())
      return;
  }
}

bool CMotorPanelDlg::OnEvent(framework::Event& e) {
  const bool handled = framework::DispatchEventMap<CMotorPanelDlg>(*this, kEventMap, e);
  // Every change of the drive comes through one of these, or through a load.
  if (handled && remote_)
    remote_->PanelChanged();
  return handled;
}

void CMotorPanelDlg::SetRemoteControl(PanelObserver* observer) {
  remote_ = observer;
  // The remote reads steps and angle whether or not the view is open.
  if (remote_) {
    motorTap_.Discard();
    motor_.Restart();
    drive_.SetPort(motorTap_);
  } else if (!motorView_ || !motorView_->isVisible()) {
    drive_.SetPort(port_);
  }
}

void CMotorPanelDlg::EnterInterval(int intervalMs) {
  framework::SetWindowText(GetDlgItem(IDC_INTERVAL), QString::number(intervalMs));
  (void)drive_.SavePanel();
}

void CMotorPanelDlg::DoDataExchange(framework::CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DriveState& s = drive_.Shown();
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
    const QString motor = framework::AfxGetResourceModule().LoadString(IDS_MOTOR_MENU);
    if (!motor.isEmpty())
      systemMenu->AppendMenu(framework::CMenu::MF_STRING, IDM_MOTOR_VIEW, motor);
  }
  SetIcon(icon_, true);
  SetIcon(icon_, false);
  if (remote_)
    Window()->setWindowTitle(Text(kRemoteControlledTitle).arg(Window()->windowTitle()));
  announcer_.emplace(Window(), kPatternAnnouncementGap);
  // A window's timers end with it: so do the drive's steps.
  QObject::connect(Window(), &QObject::destroyed, [this] { drive_.HaltSteps(); });
  // Once the panel stands where it will be, so that the view opens beside it.
  if (openMotorViewAtStart_)
    PostEvent({Msg::Posted, kOpenMotorViewEvent});
  if (portNotice_)
    PostEvent({Msg::Posted, kPortNoticeEvent});
  return true;
}

void CMotorPanelDlg::OnOK() {
  // The flag stays: a refused save leaves the panel open with stepping stopped.
  drive_.HaltSteps();
  drive_.EndMove();
  drive_.TellHeldFailure();
  // The dialog's own OnOK, with the save handed to the drive.
  if (drive_.SavePanel())
    EndDialog(framework::IDOK);
}

// Esc and the window's close button: no save. The steps would end with the window a moment
// later; they end first, so that no step comes under a failure told on the way out.
void CMotorPanelDlg::OnCancel() {
  drive_.HaltSteps();
  drive_.TellHeldFailure();
  CDialog::OnCancel();
}

void CMotorPanelDlg::OnSysCommand(unsigned id) {
  if (framework::SystemCommandOf(id) == IDM_ABOUT) {
    CAboutBoxDlg about;
    about.DoModal();
  } else if (framework::SystemCommandOf(id) == IDM_MOTOR_VIEW) {
    ShowMotorView();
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
  dc.DrawIcon(at.x(), at.y(), icon_);
}

QIcon CMotorPanelDlg::OnQueryDragIcon() { return icon_; }

void CMotorPanelDlg::OnBitButton(unsigned id) { drive_.ToggleBit(static_cast<int>(id - IDC_BIT0)); }
void CMotorPanelDlg::OnReset() { drive_.ResetOutputs(); }

void CMotorPanelDlg::OnTimer(unsigned) {
  drive_.TimerStep();
  Default();
}

void CMotorPanelDlg::OnRunMotor() {
  // The warnings' times count from Run.
  if (motorView_ && motorView_->isVisible())
    motor_.RunStarted(MotorModel::Clock::now());
  drive_.StartRun();
}
void CMotorPanelDlg::OnStopMotor() { drive_.StopRun(); }
void CMotorPanelDlg::OnSingleStep() { drive_.AdvanceStep(); }

// The choice reaches the drive through a whole save. An interval that fails stops the save
// before the radios: the old choice stays, and the next load checks it again. A number out of
// range is stored all the same, as the range check comes after it. The result is not looked at.
void CMotorPanelDlg::OnStepChoice() { (void)drive_.SavePanel(); }

void CMotorPanelDlg::OnPortNotice() {
  MessageBox(
      Text(outputs_.gpio ? kGpioNotice : kPortNotice).arg(QString::fromStdString(*portNotice_)),
      std::nullopt, framework::BoxIcon::Exclamation);
}

void CMotorPanelDlg::OnOpenMotorView() { ShowMotorView(true); }

MotorView* CMotorPanelDlg::ShowMotorView(bool pairCentred) {
  QWidget* panel = Window();
  if (!panel)
    return nullptr;
  if (!motorView_) {
    // A child of the panel's window: it stays over the panel and goes when the panel goes.
    motorView_ = new MotorView(motor_, portNotice_.has_value(), panel, outputs_);
    motorView_->setWindowIcon(icon_);
    motorView_->SetOpenHandler([this](bool open) {
      if (remote_)
        return; // the model is fed all along
      if (open) {
        // It saw nothing while closed: the rotor's position is unknown again, but the pattern
        // the port holds is not, and it sets the reference. The byte held at the switch comes
        // before every byte the tap keeps, so it is taken in the same lock and time-stamped
        // before it.
        motorTap_.Discard();
        motor_.Restart();
        const auto at = MotorModel::Clock::now();
        if (const auto held = drive_.SetPort(motorTap_))
          motor_.See(*held, at);
      } else {
        drive_.SetPort(port_);
      }
    });
    QObject::connect(motorView_, &QObject::destroyed, [this] {
      if (!remote_)
        drive_.SetPort(port_);
    });
    // Zero and the steps per revolution change what a remote control reads.
    for (QPushButton* button : {motorView_->ZeroButton(), motorView_->ForgetButton()})
      QObject::connect(button, &QPushButton::clicked, [this] {
        if (remote_)
          remote_->PanelChanged();
      });
    QObject::connect(motorView_->StepsPerRevChoice(), &QComboBox::currentIndexChanged, [this] {
      if (remote_)
        remote_->PanelChanged();
    });
    motorView_->SetWarningTeller([this](const QString& warning) {
      if (announcer_)
        announcer_->AnnounceFirst(warning);
    });
  }
  motorView_->Open(*panel, pairCentred);
  return motorView_;
}

void CMotorPanelDlg::LoadPanel() {
  // The last steps before the window went may be shown after it: there is nothing to load.
  if (!Window())
    return;
  UpdateData(false);
  if (motorTap_.Drain(motor_) > 0 && motorView_)
    motorView_->ModelChanged();
  if (remote_)
    remote_->PanelChanged();
  // A screen reader does not read a label that has no focus: the new pattern is told.
  if (announcer_)
    announcer_->AnnounceControl(GetDlgItem(IDC_PORT_BITS));
}
bool CMotorPanelDlg::SavePanel() { return Window() && UpdateData(true); }

void CMotorPanelDlg::ShowFailure(const DriveFailure& failure) {
  if (std::holds_alternative<TimerRefused>(failure)) {
    framework::PrintMessage(Text(kTimerRefusedText));
    MessageBox(Text(kTimerRefusedText), Text(kTimerRefusedCaption), framework::BoxIcon::None);
    return;
  }
  const int error = std::get<PortWriteFailed>(failure).error;
  const QString message = Text(outputs_.gpio ? kGpioWriteFailed : kPortWriteFailed)
                              .arg(framework::SystemErrorText(error));
  if (remote_)
    remote_->PortWriteFailed(message);
  framework::PrintMessage(message);
  MessageBox(message, std::nullopt, framework::BoxIcon::Exclamation);
}

void CMotorPanelDlg::MoveEnded(std::int64_t stepsDone) {
  if (remote_)
    remote_->MoveEnded(stepsDone);
}

} // namespace ravelin
