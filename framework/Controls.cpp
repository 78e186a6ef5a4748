/*
 * Reads and writes a control's text whatever its widget kind, and works out texts without mnemonic
 * marks and the length of a frame.
 */
#include "framework/Controls.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QScreen>

namespace framework {

QString WithoutMnemonics(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The character after a mark is taken without a test, so the second ampersand of a pair is no
    // new mark: "a&&&b" gives "a&b". One at the very end stays.
    if (text[i] == u'&' && i + 1 < text.size())
      ++i; // "&&" shows one ampersand, "&x" shows x
    shown += text[i];
  }
  return shown;
}

qint64 FrameNs(const QScreen* screen) {
  const qreal hz = screen ? screen->refreshRate() : 0;
  // No screen, or a rate outside 1 to 1000 Hz, counts as 60 Hz, which gives 16666666 ns.
  return static_cast<qint64>(1e9 / (hz >= 1 && hz <= 1000 ? hz : 60));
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
  // Other kinds read as empty, and SetWindowText leaves them untouched.
  return {};
}

} // namespace framework
