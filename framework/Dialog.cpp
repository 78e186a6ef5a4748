/*
 * Builds a window and its controls from a template and turns clicks, keys, timer expiries and
 * window reports into Event values. SendEvent offers such an event to OnEvent first and falls back
 * to DispatchDefault, which may send a further event or pass a command to the application. DoModal
 * creates the window, runs a nested loop and destroys the window; EndDialog stores the result and
 * stops that loop. The window can vanish during any handler, with its owner's, so window_ is
 * tested again after calls that run other code.
 */
#include "framework/Dialog.h"

#include "framework/Centring.h"
#include "framework/ControlFactory.h"
#include "framework/Controls.h"
#include "framework/DataExchange.h"
#include "framework/DescriptorReserve.h"
#include "framework/DialogManager.h"
#include "framework/Platform.h"
#include "framework/Resources.h"
#include "framework/WinThread.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace framework {

CDialog::CDialog(int templateId, CDialog* parent) : templateId_(templateId), parent_(parent) {}

// Runs while the members still exist, because deleting the window calls Forget, which touches
// timers_, controls_ and loop_. The QPointer by itself would delete nothing.
CDialog::~CDialog() { DestroyWindow(); }

QWidget* CDialog::Window() const { return window_.data(); }

CDialog* CDialog::FromWidget(QWidget* w) {
  for (; w; w = w->parentWidget())
    if (auto* window = dynamic_cast<DialogWindow*>(w))
      return dynamic_cast<CDialog*>(&window->Events());
  return nullptr;
}

bool CDialog::Create() {
  if (window_)
    return true;
  template_ = AfxGetResourceModule().FindTemplate(templateId_);
  if (!template_)
    return false;
  // Reset before OnInitDialog runs, so that an EndDialog made there is kept and one from an
  // earlier run is not.
  ended_ = false;
  result_ = -1;
  DescriptorReserve::Instance(); // held from the first dialog on, for the boxes to come

  CDialog* owner = parent_ ? parent_ : AfxGetMainWnd();
  // The main window's own dialog would otherwise become its own owner.
  if (owner == this)
    owner = nullptr;
  window_ = new DialogWindow(*this, owner ? owner->Window() : nullptr);
  QObject::connect(window_, &QObject::destroyed, [this] { Forget(); });
  const DialogStyles style = template_->style;
  window_->setWindowFlags(DialogFrameFlags({.appWindow = style.testFlag(DialogStyle::AppWindow),
                                            .sysMenu = style.testFlag(DialogStyle::SysMenu)}));
  window_->setWindowTitle(AfxGetResourceModule().TemplateText(template_->caption));

  const QFont font = DialogFont(*template_);
  window_->setFont(font);
  // Measured from the same font the window has just been given, so rectangles and texts grow
  // together.
  const BaseUnits units = BaseUnitsOf(font);

  systemMenu_ = DefaultSystemMenu();
  controls_ = BuildControls(*template_, window_, units,
                            {[this](unsigned id) {
                               SendEvent({Msg::Command, id});
                             },
                             [this](unsigned id) { ClearRadiosBeside(id); }});
  window_->setFixedSize(DluToPixels(template_->rect, units).size());
  KeepFixedSize(window_);

  // False from OnInitDialog leaves the focus where the handler put it. If the handler destroyed
  // the window, controls_ is already empty and nothing is focused.
  if (OnInitDialog())
    FocusFirstTabStop(controls_);
  // Before the first show, frameGeometry has no frame in it, so the same step is also handed to
  // CentreOnceFramed.
  CenterWindow();
  if (window_)
    CentreOnceFramed(window_, [this] { CenterWindow(); });
  if (window_ && template_->style.testFlag(DialogStyle::Visible))
    window_->show();
  return window_ != nullptr;
}

void CDialog::Forget() {
  timers_.clear(); // a window's timers end with it
  controls_ = {};
  if (loop_)
    loop_->exit();
}

void CDialog::DestroyWindow() {
  if (window_)
    delete window_.data(); // Forget runs as it goes
  window_ = nullptr;
}

int CDialog::DoModal() {
  if (!Create())
    return -1;
  // A modal run holds every other window of the program back until it ends.
  window_->setWindowModality(Qt::ApplicationModal);
  window_->show();
  window_->activateWindow();
  // OnInitDialog may already have called EndDialog, when there was no loop to stop. A loop entered
  // now would miss that call and keep running.
  if (!ended_) {
    QEventLoop loop;
    loop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    // loop_ points at a local, and DestroyWindow below leads to Forget, which calls exit on a loop
    // that is still set. It must be null before the local goes out of scope.
    loop_ = nullptr;
  }
  DestroyWindow();
  return result_;
}

// Hides the window but does not delete it, so the handler that called this can still read its
// controls; DoModal destroys the window after the loop returns.
void CDialog::EndDialog(int result) {
  result_ = result;
  ended_ = true;
  if (window_)
    window_->hide();
  if (loop_)
    loop_->exit();
}

// One DoDataExchange serves both directions: true reads the controls into the dialog's data and
// checks them, false fills the controls.
bool CDialog::UpdateData(bool saveAndValidate) {
  CDataExchange exchange(controls_, window_, saveAndValidate);
  DoDataExchange(&exchange);
  return !exchange.Failed();
}

void CDialog::DoDataExchange(CDataExchange*) {}

bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::OnOK() {
  // A failed exchange leaves the dialog open, with nothing ended.
  if (UpdateData(true))
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

bool CDialog::OnEvent(Event&) { return false; }

// Events nest, so the outer one is put back afterwards. A close request, for example, sends
// IDCANCEL from inside DispatchDefault: current_ points at the command meanwhile, then at the
// SysCommand again, and Default acts on the right one.
void CDialog::SendEvent(Event e) {
  Event* outer = current_;
  current_ = &e;
  if (!OnEvent(e))
    DispatchDefault(e);
  current_ = outer;
}

void CDialog::PostEvent(Event e) {
  if (!window_)
    return;
  // With the window as context, Qt drops the queued call if the window is destroyed first. The
  // event is copied, but a dragIcon in it stays a bare pointer and must outlive the wait.
  QMetaObject::invokeMethod(
      window_, [this, e] { SendEvent(e); }, Qt::QueuedConnection);
}

// Goes straight to DispatchDefault, since SendEvent would enter the calling handler again. Outside
// a dispatch it does nothing.
void CDialog::Default() {
  if (current_)
    DispatchDefault(*current_);
}

void CDialog::DispatchDefault(Event& e) {
  switch (e.msg) {
  case Msg::Command:
    if (e.id == IDOK)
      OnOK();
    else if (e.id == IDCANCEL)
      OnCancel();
    else if (CWinThread* app = AfxGetThread())
      app->OnCommand(e.id);
    break;
  case Msg::SysCommand:
    // Closing becomes an ordinary IDCANCEL command, so a derived map that handles Cancel also sees
    // the close button.
    if (SystemCommandOf(e.id) == SC_CLOSE)
      SendEvent({Msg::Command, IDCANCEL});
    else if (SystemCommandOf(e.id) == SC_MOVE && window_ && window_->windowHandle())
      window_->windowHandle()->startSystemMove();
    break;
  case Msg::QueryDragIcon:
    if (e.dragIcon)
      *e.dragIcon = bigIcon_;
    break;
  case Msg::Timer:
  case Msg::Paint:
  case Msg::Posted:
    break;
  }
}

unsigned CDialog::MessageBox(const QString& text, const std::optional<QString>& caption,
                             BoxIcon icon) {
  return RunMessageBox(window_, text, caption, icon);
}

// Qt's own timer: missed expiries come as one event, and none comes while its handler runs a
// nested loop (nothing here needs one there: the steps have a thread of their own).
unsigned CDialog::SetTimer(unsigned id, unsigned periodMs) {
  if (!window_)
    return 0;
  // An existing entry is reused and its signal stays connected once; connecting again would give
  // two events per expiry.
  auto& timer = timers_[id];
  if (!timer) {
    timer = std::make_unique<QTimer>();
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer.get(), &QTimer::timeout, [this, id] { SendEvent({Msg::Timer, id}); });
  }
  constexpr unsigned kMinimumPeriodMs = 10; // as a window timer, shorter periods are raised to it
  // Starting a running timer restarts it with the new period: 3 becomes 10, 250 stays 250.
  timer->start(static_cast<int>(std::max(periodMs, kMinimumPeriodMs)));
  return id;
}

bool CDialog::KillTimer(unsigned id) {
  auto it = timers_.find(id);
  if (it == timers_.end() || !it->second->isActive())
    return false;
  // Stopped but kept in the map, because this may be called from the timer's own handler, where
  // erasing would delete the QTimer in the middle of its signal. A second call finds it inactive
  // and returns false.
  it->second->stop();
  return true;
}

CMenu* CDialog::GetSystemMenu(bool revert) {
  if (!template_ || !template_->style.testFlag(DialogStyle::SysMenu))
    return nullptr;
  if (revert) {
    systemMenu_ = DefaultSystemMenu();
    return nullptr;
  }
  return &systemMenu_;
}

void CDialog::ShowSystemMenu(QPoint globalPos) {
  if (!window_ || !GetSystemMenu(false))
    return;
  // The window may go while the menu is open, so it is tested again before the choice is sent.
  if (const auto chosen = TrackSystemMenu(systemMenu_, window_, globalPos); chosen && window_)
    SendEvent({Msg::SysCommand, *chosen});
}

void CDialog::SetIcon(const QIcon& icon, bool big) {
  (big ? bigIcon_ : smallIcon_) = icon;
  if (!window_)
    return;
  // Qt has one icon per window with images of several sizes: the pair goes in together.
  QIcon combined;
  for (const QIcon* source : {&bigIcon_, &smallIcon_})
    for (const QSize& size : source->availableSizes())
      combined.addPixmap(source->pixmap(size));
  window_->setWindowIcon(combined);
}

QIcon CDialog::QueryDragIcon() {
  QIcon icon;
  // The answer comes back through the pointer: a matching map row writes it, or else
  // DispatchDefault puts in the big icon.
  Event e{Msg::QueryDragIcon};
  e.dragIcon = &icon;
  SendEvent(e);
  return icon;
}

bool CDialog::IsIconic() const { return window_ && window_->isMinimized(); }

QRect CDialog::GetClientRect() const {
  return window_ ? QRect(QPoint(0, 0), window_->size()) : QRect();
}

void CDialog::CenterWindow() {
  if (!window_)
    return;
  QWidget* owner = window_->parentWidget();
  // The owner's screen is preferred, so that the dialog opens on the same monitor as its owner.
  QScreen* screen = owner ? owner->screen() : window_->screen();
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  if (!screen)
    return;
  const std::optional<QRect> around = owner ? std::optional(owner->frameGeometry()) : std::nullopt;
  window_->move(
      CentredPosition(screen->availableGeometry(), window_->frameGeometry().size(), around));
}

void CDialog::ClearRadiosBeside(unsigned id) {
  QWidget* checked = controls_.Find(id);
  for (QRadioButton* radio : controls_.RadioGroupHolding(id))
    if (radio != checked)
      radio->setChecked(false);
}

bool CDialog::OnDialogKey(QWidget* focus, const QKeyEvent& key) {
  return HandleDialogKey(controls_, focus, key,
                         {[this](unsigned id) {
                            SendEvent({Msg::Command, id});
                          },
                          [this] { ShowSystemMenu(window_->mapToGlobal(QPoint(0, 0))); }});
}

void CDialog::OnWindowCommand(unsigned id) { SendEvent({Msg::Command, id}); }
void CDialog::OnWindowSysCommand(unsigned id) { SendEvent({Msg::SysCommand, id}); }
void CDialog::OnWindowPaint() { SendEvent({Msg::Paint}); }
void CDialog::OnWindowSystemMenu(QPoint globalPos) { ShowSystemMenu(globalPos); }

} // namespace framework
