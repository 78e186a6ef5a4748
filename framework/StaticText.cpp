#include "framework/StaticText.h"

#include "framework/Controls.h"
#include "framework/SimpleTextLayout.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace framework {

namespace {

// Assistive technology hears of a static text's new text at most this often, and always of
// the last one: a display fed from a 10 ms timer would send a screen reader two hundred events
// a second, and in such a flood Orca drops events, announcements among them.
constexpr std::chrono::milliseconds kTellGap{250};

} // namespace

StaticText::StaticText(StaticTextStyle style, QWidget* parent)
    : QWidget(parent), noPrefix_(style.noPrefix), wrap_(style.wrap),
      pacedByWindow_(style.pacedByWindow), fullLayout_(style.fullLayout),
      repaint_(kPaintPeriod, [this] { update(); }),
      tell_(kTellGap, [this] { TellAssistiveTechnology(); }) {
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
}

StaticText::~StaticText() = default;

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
  if (text == text_ && !shownText_.isEmpty())
    return;
  const QSizeF was = shownSize_;
  // A short plain text is drawn from its font's glyphs: no shaping for each new number.
  const bool plain = !fullLayout_ && !wrap_ && (noPrefix_ || !text.contains(u'&'));
  if (plain && !glyphs_)
    glyphs_ = std::make_unique<SimpleTextLayout>(font());
  quick_ = plain && glyphs_->Lay(text, quickRun_, shownSize_);
  if (quick_) {
    text_ = QString(text.constData(), text.size()); // the caller may reuse its storage
    shownText_ = text_;
  } else {
    const auto prepared = Prepared(text);
    text_ = prepared->first;
    shown_ = prepared->second;
    shownText_ = shown_.text();
    shownSize_ = shown_.size();
  }
  Revise();
  // A wrapped text of more lines or fewer asks its layout again; no other change does, so that
  // a readout changing 30 times a second never lays its window out again.
  if (wrap_ && std::ceil(was.height()) != std::ceil(shownSize_.height()))
    updateGeometry();
  // Back to the text last told is nothing new: the throttle's turn is kept for a text that is,
  // or a display cycling through a few texts in step with the looks would be heard of rarely.
  if (shownText_ != told_)
    tell_.Changed();
  if (!pacedByWindow_) {
    repaint_.Changed();
  } else if (wrap_) {
    update();
  } else {
    // The old text and the new, not the room after them: a readout's digits are a small part
    // of its width, and what is painted is sent to the X server, pixel by pixel.
    const int wide = static_cast<int>(std::ceil(std::max(was.width(), shownSize_.width()))) + 2;
    update(0, 0, wide, height());
  }
}

// Told only while someone listens, so that nobody listening costs nothing; texts that come
// faster than one a gap are merged into the last.
void StaticText::TellAssistiveTechnology() {
  const QString now = shownText_;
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
}

QSize StaticText::sizeHint() const { return shownSize_.toSize(); }

void StaticText::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().brush(backgroundRole()));
  painter.setPen(palette().color(foregroundRole()));
  if (quick_)
    painter.drawGlyphRun(QPointF(0, 0), quickRun_);
  else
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
  if (event->type() == QEvent::FontChange) {
    glyphs_.reset();
    LayOutAgain();
  }
}

void StaticText::LayOutAgain() {
  laidOut_.clear();
  const QString text = text_;
  text_.clear();
  shownText_.clear();
  quick_ = false;
  shown_ = QStaticText();
  // The size before the text comes back is an empty text's, one line high, as it always was.
  shownSize_ = shown_.size();
  SetText(text);
}

} // namespace framework
