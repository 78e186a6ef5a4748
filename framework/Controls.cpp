#include "framework/Controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVariant>

namespace framework {
namespace {

constexpr const char* kRawText = "ravelinRawText";
constexpr const char* kNoPrefix = "ravelinNoPrefix";

QString WithoutMnemonics(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size())
      ++i; // "&&" shows one ampersand, "&x" shows x
    shown += text[i];
  }
  return shown;
}

} // namespace

void DialogEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (numberOnly_ && !command && !typed.isEmpty() && typed[0].isPrint()) {
    for (QChar c : typed) {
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
    : QRadioButton(text, parent), onChecked_(std::move(onChecked)) {
  setAutoExclusive(false);
}

void AutoRadioButton::nextCheckState() {
  setChecked(true);
  onChecked_();
}

QLabel* MakeStaticText(const QString& text, bool noPrefix, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setProperty(kNoPrefix, noPrefix);
  SetWindowText(label, text);
  return label;
}

void SetWindowText(QWidget* control, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setProperty(kRawText, text);
    label->setText(label->property(kNoPrefix).toBool() ? text : WithoutMnemonics(text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(text);
  } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
    box->setTitle(text);
  }
}

QString GetWindowText(const QWidget* control) {
  if (auto* label = qobject_cast<const QLabel*>(control))
    return label->property(kRawText).toString();
  if (auto* button = qobject_cast<const QAbstractButton*>(control))
    return button->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(control))
    return edit->text();
  if (auto* box = qobject_cast<const QGroupBox*>(control))
    return box->title();
  return {};
}

} // namespace framework
