#include "framework/Controls.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace framework {

QString WithoutMnemonics(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size())
      ++i; // "&&" shows one ampersand, "&x" shows x
    shown += text[i];
  }
  return shown;
}

namespace {

// Assistive technology hears of a static text's new text at most this often, and always of
// the last one: a display fed from a 10 ms timer would send a screen reader two hundred events
// a second, and in such a flood Orca drops events, announcements among them.
constexpr std::chrono::milliseconds kTellGap{250};

} // namespace

qint64 FrameNs(const QScreen* screen) {
  const qreal hz = screen ? screen->refreshRate() : 0;
  return static_cast<qint64>(1e9 / (hz >= 1 && hz <= 1000 ? hz : 60));
}

DialogEdit::DialogEdit(Typing typing, QWidget* parent)
    : QLineEdit(parent), numberOnly_(typing == Typing::DigitsOnly) {
  connect(this, &QLineEdit::textChanged, this, [this] { Revise(); });
}

namespace {

// What the line edit inserts of a key, as Qt decides it: a printable or format character,
// unless Ctrl (alone or with Shift) makes the key a command such as Ctrl+V. Alt and Meta do
// not: Alt+x types x.
bool InsertsText(const QKeyEvent& event) {
  const QString typed = event.text();
  if (typed.isEmpty())
    return false;
  if (typed[0].category() == QChar::Other_Format)
    return true;
  const Qt::KeyboardModifiers mods = event.modifiers();
  if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))
    return false;
  return typed[0].isPrint();
}

} // namespace

void DialogEdit::keyPressEvent(QKeyEvent* event) {
  if (numberOnly_ && InsertsText(*event)) {
    for (QChar c : event->text()) {
      if (c < u'0' || c > u'9') {
        QApplication::beep();
        event->accept();
        return;
      }
    }
  }
  QLineEdit::keyPressEvent(event);
}

void DialogEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A box or menu on top takes the focus only for a while: the selection waits for it.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
    deselect();
}

AutoRadioButton::AutoRadioButton(const QString& text, QWidget* parent,
                                 std::function<void()> onChecked)
    : QRadioButton(parent), onChecked_(std::move(onChecked)) {
  setAutoExclusive(false);
  connect(this, &QAbstractButton::toggled, this, [this] { Revise(); });
  // Not in the base's constructor: a text change there can have Qt make its interface before
  // this is an AutoRadioButton, and that interface would stay.
  setText(text);
}

void AutoRadioButton::nextCheckState() {
  setChecked(true);
  onChecked_();
}

StaticText::StaticText(StaticTextStyle style, QWidget* parent)
    : QWidget(parent), noPrefix_(style.noPrefix), wrap_(style.wrap),
      pacedByWindow_(style.pacedByWindow), repaint_(this, kPaintPeriod) {
  // It fills its own background inside its paint, with the painter that draws the text: one
  // painter a paint, and a new text repaints this alone, not the group box beneath.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // When the title bar comes or goes on Wayland (full screen and back), Qt 6.4 paints the new
  // buffer without the window's opaque children: this text would stay a transparent hole, black
  // on the compositor's backdrop, until its next change. So it paints itself again after a
  // change of the window's state.
  if (QWidget* top = window(); top != this)
    top->installEventFilter(this);
  setFocusPolicy(Qt::NoFocus);
  tellGap_.setSingleShot(true);
  tellGap_.setInterval(kTellGap);
  QObject::connect(&tellGap_, &QTimer::timeout, this, [this] { Tell(); });
}

StaticText::LaidOut::const_iterator StaticText::Prepared(const QString& text) {
  if (auto it = laidOut_.find(text); it != laidOut_.end())
    return it;
  constexpr std::size_t kKept = 64; // bounded, however many texts come by
  if (laidOut_.size() >= kKept)
    laidOut_.clear();
  // A copy of its own: the caller may reuse its string's storage for the next text.
  const QString key(text.constData(), text.size());
  QStaticText laidOut(noPrefix_ ? key : WithoutMnemonics(key));
  laidOut.setTextFormat(Qt::PlainText);
  laidOut.setTextWidth(wrap_ ? width() : -1);
  laidOut.prepare(QTransform(), font());
  return laidOut_.emplace(key, std::move(laidOut)).first;
}

void StaticText::SetText(const QString& text) {
  if (text == text_ && !shown_.text().isEmpty())
    return;
  const auto prepared = Prepared(text);
  const QSizeF was = shown_.size();
  text_ = prepared->first;
  shown_ = prepared->second;
  Revise();
  // A wrapped text of more lines or fewer asks its layout again; no other change does, so that
  // a readout changing 30 times a second never lays its window out again.
  if (wrap_ && std::ceil(was.height()) != std::ceil(shown_.size().height()))
    updateGeometry();
  if (!tellGap_.isActive())
    Tell();
  if (!pacedByWindow_) {
    repaint_.Changed();
  } else if (wrap_) {
    update();
  } else {
    // The old text and the new, not the room after them: a readout's digits are a small part
    // of its width, and what is painted is sent to the X server, pixel by pixel.
    const int wide = static_cast<int>(std::ceil(std::max(was.width(), shown_.size().width()))) + 2;
    update(0, 0, wide, height());
  }
}

// Told only while someone listens, so that nobody listening costs nothing; a text that comes
// within the gap after the last one told waits for the gap's end, merged into the last.
void StaticText::Tell() {
  const QString now = shown_.text();
  if (now == told_)
    return;
  const QString before = std::exchange(told_, now);
  if (!QAccessible::isActive())
    return;
  QAccessibleTextUpdateEvent changed(this, 0, before, now);
  QAccessible::updateAccessibility(&changed);
  // A label without a name of its own is named by its text.
  if (accessibleName().isEmpty()) {
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
  }
  tellGap_.start();
}

QSize StaticText::sizeHint() const { return shown_.size().toSize(); }

void StaticText::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().brush(backgroundRole()));
  painter.setPen(palette().color(foregroundRole()));
  painter.drawStaticText(0, 0, shown_);
}

bool StaticText::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window() && event->type() == QEvent::WindowStateChange)
    update();
  return QWidget::eventFilter(watched, event);
}

void StaticText::resizeEvent(QResizeEvent*) { LayOutAgain(); } // the wrapping width changed

void StaticText::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange)
    LayOutAgain();
}

void StaticText::LayOutAgain() {
  laidOut_.clear();
  const QString text = text_;
  text_.clear();
  shown_ = QStaticText();
  SetText(text);
}

void SetWindowText(QWidget* control, const QString& text) {
  if (auto* label = dynamic_cast<StaticText*>(control)) {
    label->SetText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(text);
  } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
    box->setTitle(text);
  }
}

QString GetWindowText(const QWidget* control) {
  if (auto* label = dynamic_cast<const StaticText*>(control))
    return label->Text();
  if (auto* button = qobject_cast<const QAbstractButton*>(control))
    return button->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(control))
    return edit->text();
  if (auto* box = qobject_cast<const QGroupBox*>(control))
    return box->title();
  return {};
}

} // namespace framework
