#include "framework/Dialog.h"

#include "framework/App.h"
#include "framework/Controls.h"
#include "framework/DataExchange.h"
#include "framework/FrameworkTexts.h"
#include "framework/Paint.h"
#include "framework/Platform.h"
#include "framework/Resources.h"
#include "framework/WindowTimer.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace framework {

// The Qt window behind a CDialog. It hands keys, closing, painting and the system menu to the
// dialog, which decides what they mean.
class DialogWindow final : public QDialog {
public:
  DialogWindow(CDialog& dialog, QWidget* owner) : QDialog(owner), dialog_(dialog) {}

  CDialog& Dialog() const { return dialog_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress)
      return dialog_.HandleDialogKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
  }
  bool event(QEvent* event) override {
    // Tab is taken before QWidget's own focus chain gets it.
    if (event->type() == QEvent::KeyPress &&
        dialog_.HandleDialogKey(this, static_cast<QKeyEvent*>(event)))
      return true;
    return QDialog::event(event);
  }
  void closeEvent(QCloseEvent* event) override {
    // The window's close button is the system menu's Close.
    event->ignore();
    dialog_.SendEvent({Msg::SysCommand, static_cast<int>(SC_CLOSE)});
  }
  void reject() override { dialog_.SendEvent({Msg::Command, IDCANCEL}); }
  void accept() override { dialog_.SendEvent({Msg::Command, IDOK}); }
  void paintEvent(QPaintEvent*) override { dialog_.SendEvent({Msg::Paint}); }
  void contextMenuEvent(QContextMenuEvent* event) override {
    // Only the dialog's free area: controls keep their own menus, or none.
    QWidget* under = childAt(event->pos());
    if (event->reason() != QContextMenuEvent::Mouse ||
        (under && !dynamic_cast<StaticText*>(under) && !qobject_cast<QLabel*>(under))) {
      event->ignore();
      return;
    }
    dialog_.ShowSystemMenu(event->globalPos());
  }

private:
  CDialog& dialog_;
};

namespace {

bool CanTakeFocus(const QWidget* w) {
  return w && w->isVisibleTo(w->window()) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

void FocusControl(QWidget* w, Qt::FocusReason reason) {
  // Moved by the keyboard: the focus is drawn from now on, as Qt does on its own Tab.
  w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
  w->setFocus(reason);
  // Coming to an edit box by the keyboard selects its text, ready to be typed over.
  if (auto* edit = qobject_cast<QLineEdit*>(w))
    edit->selectAll();
}

QFont DialogFont(const DialogTemplate& t) {
  QFont font;
  // The template's face is seldom on Linux: faces of close width come next, so that texts fit
  // the rectangles drawn for it, and then whatever sans face there is.
  font.setFamilies({QString::fromUtf8(t.fontFace.data(), static_cast<qsizetype>(t.fontFace.size())),
                    QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Arimo"), QStringLiteral("Arial"), QStringLiteral("Nimbus Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(t.fontPointSize);
  return font;
}

// The title sits on the frame's top line, inside the box's rectangle, as templates expect.
constexpr char kGroupBoxStyle[] =
    "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 0.5em; }"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
    " left: 6px; padding: 0 2px; }";

} // namespace

BaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const int width =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {width / 52.0, metrics.height()};
}

QRect DluToPixels(const DluRect& r, BaseUnits u) {
  auto scale = [](int value, double base, int divisor) {
    return static_cast<int>(std::lround(value * base / divisor));
  };
  return {scale(r.x, u.x, 4), scale(r.y, u.y, 8), scale(r.width, u.x, 4), scale(r.height, u.y, 8)};
}

bool CMenu::AppendMenu(unsigned flags, unsigned id, const QString& text) {
  if (flags & MF_SEPARATOR)
    items_.push_back({true, 0, {}});
  else
    items_.push_back({false, id, text});
  return true;
}

CDialog::CDialog(int templateId, CDialog* parent) : templateId_(templateId), parent_(parent) {}

CDialog::~CDialog() { DestroyWindow(); }

QWidget* CDialog::Window() const { return window_; }

CDialog* CDialog::FromWidget(QWidget* w) {
  for (; w; w = w->parentWidget())
    if (auto* window = dynamic_cast<DialogWindow*>(w))
      return &window->Dialog();
  return nullptr;
}

bool CDialog::Create() {
  if (window_)
    return true;
  template_ = AfxGetResourceModule().FindTemplate(templateId_);
  if (!template_)
    return false;
  ended_ = false;
  result_ = -1;

  // Without a parent, a dialog is owned by the main window, as a modal box must be.
  CDialog* owner = parent_ ? parent_ : AfxGetMainWnd();
  if (owner == this)
    owner = nullptr;
  window_ = new DialogWindow(*this, owner ? owner->Window() : nullptr);
  window_->setWindowFlags(
      DialogFrameFlags(template_->style & kAppWindow, template_->style & kSysMenu));
  window_->setWindowTitle(QString::fromUtf8(template_->caption.data(),
                                            static_cast<qsizetype>(template_->caption.size())));

  const QFont font = DialogFont(*template_);
  window_->setFont(font);
  units_ = BaseUnitsOf(font);

  systemMenu_ = {};
  systemMenu_.AppendMenu(CMenu::MF_STRING, SC_MOVE, texts::kMenuMove);
  systemMenu_.AppendMenu(CMenu::MF_SEPARATOR);
  systemMenu_.AppendMenu(CMenu::MF_STRING, SC_CLOSE, texts::kMenuClose);

  BuildControls();
  window_->setFixedSize(DluToPixels(template_->rect, units_).size());
  KeepNormalState(window_);

  if (OnInitDialog()) {
    auto first = std::find_if(controls_.begin(), controls_.end(), [](const Control& c) {
      return (c.tmpl->styles & kTabStop) && CanTakeFocus(c.widget);
    });
    if (first != controls_.end())
      first->widget->setFocus(Qt::OtherFocusReason);
  }
  CenterWindow();
  CentreOnceFramed(window_, [this] { CenterWindow(); });
  if (template_->style & kDialogVisible)
    window_->show();
  return true;
}

void CDialog::BuildControls() {
  controls_.clear();
  for (const ControlTemplate& c : template_->controls) {
    const QString text = QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size()));
    QWidget* widget = nullptr;
    switch (c.kind) {
    case ControlKind::PushButton: {
      auto* button = new QPushButton(text, window_);
      button->setDefault(c.styles & kDefPushButton);
      QObject::connect(button, &QPushButton::clicked, [this, id = c.id] {
        SendEvent({Msg::Command, id});
      });
      widget = button;
      break;
    }
    case ControlKind::AutoRadioButton: {
      auto* radio = new AutoRadioButton(text, window_, [this, id = c.id] { ClickRadio(id); });
      QObject::connect(radio, &QRadioButton::clicked, [this, id = c.id] {
        SendEvent({Msg::Command, id});
      });
      widget = radio;
      break;
    }
    case ControlKind::Edit: {
      auto* edit = new DialogEdit(c.styles & kNumber, window_);
      edit->setFrame(c.styles & kBorder);
      edit->setText(text);
      widget = edit;
      break;
    }
    case ControlKind::StaticText: {
      // Texts wrap where the rectangle has room for a second line.
      const bool wrap = DluToPixels(c.rect, units_).height() >= 2 * units_.y;
      auto* label = new StaticText(c.styles & kNoPrefix, wrap, window_);
      label->SetText(text);
      widget = label;
      break;
    }
    case ControlKind::StaticIcon: {
      auto* label = new QLabel(window_);
      const int size = GetSystemMetrics(SM_CXICON);
      label->setPixmap(AfxGetResourceModule().LoadIcon(c.iconId).pixmap(size, size));
      widget = label;
      break;
    }
    case ControlKind::GroupBox: {
      auto* box = new QGroupBox(text, window_);
      // Drawn behind the controls it frames, and never in the way of their clicks.
      box->setAttribute(Qt::WA_TransparentForMouseEvents);
      box->setFocusPolicy(Qt::NoFocus);
      box->setStyleSheet(kGroupBoxStyle);
      widget = box;
      break;
    }
    }
    QRect geometry = DluToPixels(c.rect, units_);
    if (c.kind == ControlKind::StaticIcon)
      geometry.setSize({GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)});
    widget->setGeometry(geometry);
    widget->setVisible(c.styles & kVisible);
    widget->installEventFilter(window_);
    controls_.push_back({&c, widget});
  }
  for (const Control& c : controls_)
    if (c.tmpl->kind == ControlKind::GroupBox)
      c.widget->lower();
  // Qt's chain follows the tab stops too, for anything that walks it (accessibility tools).
  QWidget* previous = nullptr;
  for (const Control& c : controls_) {
    if (!(c.tmpl->styles & kTabStop))
      continue;
    if (previous)
      QWidget::setTabOrder(previous, c.widget);
    previous = c.widget;
  }
}

void CDialog::DestroyWindow() {
  if (!window_)
    return;
  timers_.clear(); // a window's timers end with it
  controls_.clear();
  delete window_;
  window_ = nullptr;
}

int CDialog::DoModal() {
  if (!Create())
    return -1;
  // A modal run holds every other window of the program back until it ends.
  window_->setWindowModality(Qt::ApplicationModal);
  window_->show();
  window_->activateWindow();
  if (!ended_) {
    QEventLoop loop;
    loop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    loop_ = nullptr;
  }
  DestroyWindow();
  return result_;
}

void CDialog::EndDialog(int result) {
  result_ = result;
  ended_ = true;
  if (window_)
    window_->hide();
  if (loop_)
    loop_->exit();
}

bool CDialog::UpdateData(bool saveAndValidate) {
  CDataExchange exchange(*this, saveAndValidate);
  DoDataExchange(&exchange);
  return !exchange.Failed();
}

void CDialog::DoDataExchange(CDataExchange*) {}

bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::OnOK() {
  if (UpdateData(true))
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

bool CDialog::OnEvent(Event&) { return false; }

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
  QMetaObject::invokeMethod(window_, [this, e] { SendEvent(e); }, Qt::QueuedConnection);
}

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
    else if (CWinApp* app = AfxGetApp())
      app->OnCommand(e.id);
    break;
  case Msg::SysCommand:
    if ((static_cast<unsigned>(e.id) & 0xFFF0) == SC_CLOSE) {
      SendEvent({Msg::Command, IDCANCEL});
    } else if ((static_cast<unsigned>(e.id) & 0xFFF0) == SC_MOVE && window_ &&
               window_->windowHandle()) {
      window_->windowHandle()->startSystemMove();
    }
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

int RunMessageBox(QWidget* owner, const QString& text, const std::optional<QString>& caption,
                  BoxIcon icon) {
  QMessageBox box(icon == BoxIcon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                  caption.value_or(AfxGetAppName()), text, QMessageBox::Ok, owner);
  box.setWindowModality(Qt::ApplicationModal);
  box.setWindowFlags(DialogFrameFlags(false, true));
  KeepNormalState(&box);
  // Its own loop, which goes on delivering timer events to the dialogs beneath.
  box.exec();
  return IDOK;
}

int CDialog::MessageBox(const QString& text, const std::optional<QString>& caption, BoxIcon icon) {
  return RunMessageBox(window_, text, caption, icon);
}

unsigned CDialog::SetTimer(int id, unsigned periodMs) {
  if (!window_)
    return 0;
  if (auto it = timers_.find(id); it != timers_.end())
    return it->second->SetPeriod(periodMs) ? static_cast<unsigned>(id) : 0;
  auto timer = WindowTimer::Create(periodMs, [this, id] { SendEvent({Msg::Timer, id}); });
  if (!timer)
    return 0;
  timers_[id] = std::move(timer);
  return static_cast<unsigned>(id);
}

bool CDialog::KillTimer(int id) {
  auto it = timers_.find(id);
  return it != timers_.end() && it->second->Disarm();
}

CMenu* CDialog::GetSystemMenu(bool revert) {
  if (!template_ || !(template_->style & kSysMenu))
    return nullptr;
  if (revert) {
    systemMenu_.items_.resize(std::min<std::size_t>(systemMenu_.items_.size(), 3));
    return nullptr;
  }
  return &systemMenu_;
}

void CDialog::ShowSystemMenu(QPoint globalPos) {
  if (!window_ || !GetSystemMenu(false))
    return;
  QMenu menu(window_);
  for (const CMenu::Item& item : systemMenu_.Items()) {
    if ((item.id & 0xFFF0) == SC_MOVE && !item.separator && !CanMoveFromMenu())
      continue; // never an entry that does nothing
    if (item.separator) {
      if (!menu.isEmpty())
        menu.addSeparator();
    } else {
      QAction* action = menu.addAction(item.text);
      action->setData(item.id);
    }
  }
  if (QAction* chosen = menu.exec(globalPos); chosen && window_)
    SendEvent({Msg::SysCommand, static_cast<int>(chosen->data().toUInt())});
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
  QScreen* screen = owner ? owner->screen() : window_->screen();
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  if (!screen)
    return;
  const QRect work = screen->availableGeometry();
  const QSize size = window_->frameGeometry().size();
  // Right and bottom edges are exclusive; the division rounds toward zero.
  const QRect around = owner ? owner->frameGeometry() : work;
  int x = (around.left() + around.left() + around.width()) / 2 - size.width() / 2;
  int y = (around.top() + around.top() + around.height()) / 2 - size.height() / 2;
  if (owner) {
    x = std::max(work.left(), std::min(x, work.left() + work.width() - size.width()));
    y = std::max(work.top(), std::min(y, work.top() + work.height() - size.height()));
  }
  window_->move(x, y);
}

QWidget* CDialog::GetDlgItem(int id) const {
  for (const Control& c : controls_)
    if (c.tmpl->id == id && id != kNoId)
      return c.widget;
  return nullptr;
}

std::pair<int, int> CDialog::GroupRange(int index) const {
  // A group runs from a control with the group style (or the first control) up to the next.
  auto starts = [&](int i) {
    return i == 0 || (controls_[static_cast<std::size_t>(i)].tmpl->styles & kGroup);
  };
  int first = index;
  while (!starts(first))
    --first;
  int last = index;
  while (last + 1 < static_cast<int>(controls_.size()) && !starts(last + 1))
    ++last;
  return {first, last};
}

std::vector<int> CDialog::GroupOf(int firstId) const {
  std::vector<int> ids;
  const int index = IndexOf(GetDlgItem(firstId));
  if (index < 0)
    return ids;
  for (int i = index; i <= GroupRange(index).second; ++i)
    ids.push_back(controls_[static_cast<std::size_t>(i)].tmpl->id);
  return ids;
}

int CDialog::IndexOf(QWidget* w) const {
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (controls_[i].widget == w)
      return static_cast<int>(i);
  return -1;
}

QWidget* CDialog::DefaultButton() const {
  for (const Control& c : controls_)
    if (c.tmpl->styles & kDefPushButton)
      return c.widget;
  return nullptr;
}

void CDialog::ClickRadio(int id) {
  const auto [first, last] = GroupRange(IndexOf(GetDlgItem(id)));
  for (int i = first; i <= last; ++i) {
    const Control& c = controls_[static_cast<std::size_t>(i)];
    if (c.tmpl->id != id)
      if (auto* radio = qobject_cast<QRadioButton*>(c.widget))
        radio->setChecked(false);
  }
}

bool CDialog::HandleDialogKey(QWidget* focus, QKeyEvent* key) {
  const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                        Qt::AltModifier | Qt::MetaModifier);
  const bool plain = mods == Qt::NoModifier;
  switch (key->key()) {
  case Qt::Key_Tab:
    if (mods & (Qt::ControlModifier | Qt::AltModifier))
      return false;
    MoveTabFocus(focus, mods & Qt::ShiftModifier);
    return true;
  case Qt::Key_Backtab:
    MoveTabFocus(focus, true);
    return true;
  case Qt::Key_Left:
  case Qt::Key_Right:
  case Qt::Key_Up:
  case Qt::Key_Down:
    // An edit box keeps its arrows for the caret.
    if (!plain || qobject_cast<QLineEdit*>(focus))
      return false;
    MoveGroupFocus(focus, key->key() == Qt::Key_Left || key->key() == Qt::Key_Up);
    return true;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
      return false;
    if (auto* button = qobject_cast<QPushButton*>(focus))
      button->click();
    else if (auto* byDefault = qobject_cast<QPushButton*>(DefaultButton()))
      byDefault->click();
    else
      SendEvent({Msg::Command, IDOK});
    return true;
  case Qt::Key_Escape:
    if (!plain)
      return false;
    SendEvent({Msg::Command, IDCANCEL});
    return true;
  case Qt::Key_F1:
    if (plain)
      SendEvent({Msg::Command, ID_HELP});
    return true;
  case Qt::Key_Space:
    if (mods != Qt::AltModifier)
      return false;
    ShowSystemMenu(window_->mapToGlobal(QPoint(0, 0)));
    return true;
  case Qt::Key_F10:
    if (mods != Qt::ShiftModifier)
      return false;
    ShowSystemMenu(window_->mapToGlobal(QPoint(0, 0)));
    return true;
  default:
    return false;
  }
}

void CDialog::MoveTabFocus(QWidget* focus, bool backwards) {
  const int count = static_cast<int>(controls_.size());
  if (count == 0)
    return;
  const int from = IndexOf(focus);
  // From a control without a tab stop, or from none, the walk starts where it stands.
  int at = from < 0 ? (backwards ? 0 : count - 1) : from;
  for (int step = 0; step < count; ++step) {
    at = (at + (backwards ? count - 1 : 1)) % count;
    const Control& c = controls_[static_cast<std::size_t>(at)];
    if ((c.tmpl->styles & kTabStop) && CanTakeFocus(c.widget)) {
      FocusControl(c.widget, backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
      return;
    }
  }
}

void CDialog::MoveGroupFocus(QWidget* focus, bool backwards) {
  const int index = IndexOf(focus);
  if (index < 0)
    return;
  const auto [first, last] = GroupRange(index);
  const int size = last - first + 1;
  int at = index;
  for (int step = 1; step < size; ++step) {
    at = first + ((at - first) + (backwards ? size - 1 : 1)) % size;
    QWidget* target = controls_[static_cast<std::size_t>(at)].widget;
    if (!CanTakeFocus(target))
      continue;
    FocusControl(target, Qt::OtherFocusReason);
    // Arriving on an auto radio button checks it, as its click.
    if (auto* radio = dynamic_cast<AutoRadioButton*>(target); radio && !radio->isChecked())
      radio->click();
    return;
  }
}

} // namespace framework
