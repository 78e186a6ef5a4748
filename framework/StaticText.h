#pragma once

#include "framework/Revised.h"
#include "framework/ThrottledCall.h"

#include <QGlyphRun>
#include <QPointer>
#include <QStaticText>
#include <QWidget>

#include <chrono>
#include <map>
#include <memory>

class QResizeEvent;

namespace framework {

struct StaticTextStyle {
  bool noPrefix = false; // an ampersand is shown as it is
  bool wrap = false;     // a text wider than the control goes on over more lines
  // Its window paces its changes: painted with the rest of the window at the next paint, not
  // at a pace of its own.
  bool pacedByWindow = false;
  // Every text through the full text layout, even one its font's glyphs could show at once:
  // the picture to compare the quick one with.
  bool fullLayout = false;
};

class SimpleTextLayout;

// Static text that paints its own background and costs little to change: a short plain text
// (Latin and common characters on one line) is drawn from glyphs kept for its font, and any
// other keeps the laid-out form of each text it has shown, so that a display showing new
// numbers, or cycling through a few texts, many times a second costs little. Its text,
// and what assistive technology reads, change at once; its picture at most once a kPaintPeriod,
// always ending on the last text.
class StaticText final : public QWidget, public Revised {
public:
  // A person reads a few digits no faster, and the screen shows at most one a frame anyway.
  static constexpr std::chrono::nanoseconds kPaintPeriod{1'000'000'000 /
                                                         29}; // at most 30 in any second

  StaticText(StaticTextStyle style, QWidget* parent);
  ~StaticText() override;
  void SetText(const QString& text);
  const QString& Text() const { return text_; } // as given, ampersands and all
  QString ShownText() const { return shownText_; }
  // Whether the text shown went through the full text layout rather than its font's glyphs.
  bool FullyLaidOut() const { return !quick_; }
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
  void TellAssistiveTechnology();

  bool noPrefix_;
  bool wrap_;
  bool pacedByWindow_;
  bool fullLayout_;
  QString text_;
  QString shownText_;
  QSizeF shownSize_;
  bool quick_ = false; // drawn as quickRun_, not shown_
  QGlyphRun quickRun_;
  QStaticText shown_;
  std::unique_ptr<SimpleTextLayout> glyphs_; // for the widget's font, made at the first text
  LaidOut laidOut_;                          // each text as given, to its shown form laid out
  QPointer<QWidget> labelFor_;
  ThrottledCall repaint_;
  QString told_; // the text assistive technology last heard of
  ThrottledCall tell_;
};

} // namespace framework
