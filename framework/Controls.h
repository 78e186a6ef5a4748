// The widgets that template controls become, where Qt's own differ from what a dialog needs.
#pragma once

#include "framework/ThrottledCall.h"

#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStaticText>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>

class QFocusEvent;
class QKeyEvent;
class QResizeEvent;
class QScreen;
class QWidget;

namespace framework {

// A control that counts the changes of its content, whoever makes them, so that a load can
// tell a control that nothing touched since it last loaded it.
class Revised {
public:
  std::uint64_t Revision() const { return revision_; }

protected:
  void Revise() { ++revision_; }

private:
  std::uint64_t revision_ = 0;
};

// An edit box as a dialog has it: its selection shows only while it has the focus, and with
// the number-only style typed non-digits are refused while pasted text is let through, left
// for the save to judge.
enum class Typing { Anything, DigitsOnly };

class DialogEdit final : public QLineEdit, public Revised {
public:
  DialogEdit(Typing typing, QWidget* parent);
  bool NumberOnly() const { return numberOnly_; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  bool numberOnly_;
};

// A click always checks it; the dialog clears the others of its group. Qt's own exclusivity
// is off, as it would join every radio button of the dialog into one set.
class AutoRadioButton final : public QRadioButton, public Revised {
public:
  AutoRadioButton(const QString& text, QWidget* parent, std::function<void()> onChecked);

protected:
  void nextCheckState() override;

private:
  std::function<void()> onChecked_;
};

struct StaticTextStyle {
  bool noPrefix = false; // an ampersand is shown as it is
  bool wrap = false;     // a text wider than the control goes on over more lines
  // Its window paces its changes: painted with the rest of the window at the next paint, not
  // at a pace of its own.
  bool pacedByWindow = false;
};

// Static text that paints its own background and keeps the laid-out form of each text it has
// shown: a display that cycles through a few texts many times a second costs little. Its text,
// and what assistive technology reads, change at once; its picture at most once a kPaintPeriod,
// always ending on the last text.
class StaticText final : public QWidget, public Revised {
public:
  // A person reads a few digits no faster, and the screen shows at most one a frame anyway.
  static constexpr std::chrono::nanoseconds kPaintPeriod{1'000'000'000 / 29}; // at most 30 in any second

  StaticText(StaticTextStyle style, QWidget* parent);
  void SetText(const QString& text);
  const QString& Text() const { return text_; } // as given, ampersands and all
  QString ShownText() const { return shown_.text(); }
  // The control this text is the label of, for assistive technology; null for none.
  void SetLabelFor(QWidget* control) { labelFor_ = control; }
  QWidget* LabelFor() const { return labelFor_; }
  QSize sizeHint() const override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  using LaidOut = std::map<QString, QStaticText, std::less<>>;
  LaidOut::const_iterator Prepared(const QString& text);
  void LayOutAgain();
  void Tell();

  bool noPrefix_;
  bool wrap_;
  bool pacedByWindow_;
  QString text_;
  QStaticText shown_;
  LaidOut laidOut_; // each text as given, to its shown form laid out
  QPointer<QWidget> labelFor_;
  ThrottledCall repaint_;
  QString told_; // the text assistive technology last heard of
  ThrottledCall tell_;
};

// A frame of the screen, in nanoseconds: a picture drawn more often than this is never seen.
qint64 FrameNs(const QScreen* screen);

// A text as shown: "&&" gives one ampersand, "&x" gives x.
QString WithoutMnemonics(const QString& text);

// A control's text as its template or a load gave it. Static texts show an ampersand as the
// mark of a mnemonic unless they have the no-prefix style.
void SetWindowText(QWidget* control, const QString& text);
QString GetWindowText(const QWidget* control);

} // namespace framework
