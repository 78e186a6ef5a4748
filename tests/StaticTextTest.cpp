// The static text's picture: drawn at most once a period however often its text changes, at
// once when a period has passed, always to the last text, and again when its window's state
// changes.
#include "framework/Controls.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace framework {
namespace {

// Counts the paint events of one widget and notes the text each one drew.
class PaintLog final : public QObject {
public:
  explicit PaintLog(StaticText& label) : label_(label) { label.installEventFilter(this); }
  int paints = 0;
  QString drawn;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      drawn = label_.ShownText();
    }
    return false;
  }

private:
  StaticText& label_;
};

class StaticTextTest : public ::testing::Test {
protected:
  void SetUp() override {
    label.resize(120, 24);
    label.SetText(QStringLiteral("0000"));
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.drawn == QStringLiteral("0000"); }));
    log.paints = 0;
  }
  static double PeriodMs() { return static_cast<double>(StaticText::kPaintPeriod.count()) / 1e6; }

  StaticText label{{.noPrefix = true}, nullptr};
  PaintLog log{label};
};

TEST_F(StaticTextTest, TextsWithinAPeriodAreDrawnOnceButReadAtOnce) {
  QElapsedTimer clock;
  clock.start();
  for (int i = 1; i <= 20; ++i) {
    const QString text = QString::number(i, 2).rightJustified(4, u'0');
    label.SetText(text);
    EXPECT_EQ(label.Text(), text);     // a reader of the text never waits for the picture
    QCoreApplication::processEvents(); // where each repaint asked for would be drawn
  }
  // However slow the machine, the repaints are a period apart: no more than this in the time.
  const int frames = 1 + static_cast<int>(static_cast<double>(clock.elapsed()) / PeriodMs());
  EXPECT_LE(log.paints, frames);
}

TEST_F(StaticTextTest, ATextAfterAQuietPeriodIsDrawnWithoutWaiting) {
  QTest::qWait(static_cast<int>(3 * PeriodMs()));
  log.paints = 0;
  label.SetText(QStringLiteral("0001"));
  QCoreApplication::processEvents();
  EXPECT_EQ(log.paints, 1);
  EXPECT_EQ(log.drawn, QStringLiteral("0001"));
}

TEST_F(StaticTextTest, TheLastTextIsDrawnWhenNoMoreCome) {
  // As when stepping stops: a last text within a period of the one before, then nothing.
  for (const char* text : {"0011", "0110", "1100"})
    label.SetText(QString::fromLatin1(text));
  EXPECT_TRUE(QTest::qWaitFor([&] { return log.drawn == QStringLiteral("1100"); }, 5000));
  const int paints = log.paints;
  QTest::qWait(static_cast<int>(3 * PeriodMs()));
  EXPECT_EQ(log.paints, paints); // and the waiting ends there
}

// Qt 6.4 on Wayland paints the buffer that comes with full screen (and back) without the
// window's opaque children: a text on a window whose state changed paints itself again.
TEST(StaticTextInWindow, PaintsAgainWhenItsWindowChangesState) {
  QWidget window;
  window.setFixedSize(200, 60);
  StaticText text({.noPrefix = true}, &window);
  text.setGeometry(10, 10, 100, 20);
  text.SetText(QStringLiteral("Port Bits:"));
  PaintLog log(text);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(QTest::qWaitFor([&] { return log.paints > 0; }));
  QTest::qWait(50);
  log.paints = 0;
  QWindowStateChangeEvent changed(Qt::WindowNoState);
  QCoreApplication::sendEvent(&window, &changed);
  EXPECT_TRUE(QTest::qWaitFor([&] { return log.paints > 0; }, 1000));
}

} // namespace
} // namespace framework
