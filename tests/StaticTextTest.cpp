// The static text's picture: drawn at most once a period however often its text changes, at
// once when a period has passed, always to the last text, and again when its window's state
// changes; a plain text drawn from its font's glyphs looks as the full text layout draws it.
#include "framework/Controls.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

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

// A text as drawn from its font's glyphs and as the full layout draws it: the same pixels.
enum class Way { Quick, Full, Either }; // Either: up to the font (a ligature it may have)
struct LooksCase {
  const char* name;
  QString text;
  Way way;
};

// At a scale factor the glyphs are placed on the device's pixels, after the scaling.
QImage Picture(StaticText& label, qreal ratio = 1) {
  QImage image(label.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::magenta); // the text fills its background: none of this may be left
  label.render(&image);
  return image;
}

// Where two pictures differ, for a failure's message.
QString Differences(const QImage& a, const QImage& b) {
  int count = 0;
  QString first;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
        first = QStringLiteral("first at %1,%2: %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16);
    }
  }
  return QStringLiteral("%1 pixels differ, %2").arg(count).arg(first);
}

std::vector<QFont> Fonts() {
  QFont bold;
  bold.setBold(true);
  QFont large;
  large.setPointSize(18);
  QFont italic;
  italic.setItalic(true);
  QFont serif(QStringLiteral("Serif"));
  QFont underlined;
  underlined.setUnderline(true);
  return {QFont(), bold, large, italic, serif, underlined};
}

TEST(StaticTextLooks, APlainTextLooksAsTheFullLayoutDrawsIt) {
  const LooksCase cases[] = {
      {"digits", QStringLiteral("1234.5"), Way::Quick},
      {"negative", QStringLiteral("-0.25"), Way::Quick},
      {"degrees", QStringLiteral("12.34\u00b0"), Way::Quick},
      {"German decimal comma", QStringLiteral("1.234,56\u00b0"), Way::Quick},
      {"pattern", QStringLiteral("1001 (09)"), Way::Quick},
      {"the panel's port bits", QStringLiteral("0 1 1 0"), Way::Quick},
      {"speed", QStringLiteral("12.3 steps/s (3.45 rpm)"), Way::Quick},
      {"German speed", QStringLiteral("12,3 Schritte/s (3,45 U/min)"), Way::Quick},
      {"umlauts", QStringLiteral("\u00c4rger \u00fcber \u00d6l: Gr\u00f6\u00dfe"), Way::Quick},
      {"kerned pairs", QStringLiteral("AVA Tower LT Yo, P. W."), Way::Quick},
      {"no-break space", QStringLiteral("1\u00a0234"), Way::Either},
      {"a ligature perhaps", QStringLiteral("office fluff"), Way::Either},
      {"Arabic", QStringLiteral("\u0661\u0662\u0663 \u062e\u0637\u0648\u0629"), Way::Full},
      {"Hebrew in Latin", QStringLiteral("12 \u05e6\u05e2\u05d3\u05d9\u05dd"), Way::Full},
      {"combining accent", QStringLiteral("Pate\u0301"), Way::Full},
      {"Devanagari", QStringLiteral("\u0915\u094d\u0937"), Way::Full},
      {"no glyph in the font", QStringLiteral("12 \u6b65"), Way::Full},
      {"tab", QStringLiteral("1\t2"), Way::Full},
      {"trailing space", QStringLiteral("12 "), Way::Full},
      {"empty", QString(), Way::Full},
  };
  for (const LooksCase& row : cases) {
    SCOPED_TRACE(row.name);
    StaticText quick({.noPrefix = true}, nullptr);
    StaticText full({.noPrefix = true, .fullLayout = true}, nullptr);
    quick.SetText(row.text);
    full.SetText(row.text);
    // Each font after the text, as a desktop's font change comes to a shown readout.
    for (const QFont& font : Fonts()) {
      SCOPED_TRACE(font.toString().toStdString());
      quick.setFont(font);
      full.setFont(font);
      ASSERT_TRUE(full.FullyLaidOut());
      if (row.way != Way::Either) {
        EXPECT_EQ(quick.FullyLaidOut(), row.way == Way::Full);
      }
      EXPECT_EQ(quick.ShownText(), full.ShownText());
      EXPECT_EQ(quick.sizeHint(), full.sizeHint());
      const QSize size = full.sizeHint().expandedTo(QSize(1, 1)) + QSize(8, 4);
      quick.resize(size);
      full.resize(size);
      for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage a = Picture(quick, ratio);
        const QImage b = Picture(full, ratio);
        EXPECT_TRUE(a == b) << Differences(a, b).toStdString();
      }
    }
  }
}

TEST(StaticTextLooks, OneReadoutThroughManyNumbersLooksAsTheFullLayoutDrawsIt) {
  // One widget through many texts, as a readout goes: what it learnt of earlier texts holds.
  StaticText quick({.noPrefix = true, .pacedByWindow = true}, nullptr);
  StaticText full({.noPrefix = true, .pacedByWindow = true, .fullLayout = true}, nullptr);
  quick.resize(300, 30);
  full.resize(300, 30);
  const QLocale german(QLocale::German);
  for (int i = 0; i < 300; ++i) {
    const double value = (i * 7919 % 20011 - 10000) / 7.0;
    const QString text = i % 2
                             ? QStringLiteral("%1 steps/s").arg(german.toString(value, 'f', 2))
                             : QStringLiteral("%1\u00b0").arg(QLocale::c().toString(value, 'f', 2));
    SCOPED_TRACE(text.toStdString());
    quick.SetText(text);
    full.SetText(text);
    ASSERT_FALSE(quick.FullyLaidOut());
    ASSERT_EQ(quick.sizeHint(), full.sizeHint());
    const QImage a = Picture(quick);
    const QImage b = Picture(full);
    ASSERT_TRUE(a == b) << Differences(a, b).toStdString();
  }
}

TEST(StaticTextLooks, AMnemonicGoesThroughTheFullLayout) {
  StaticText label({}, nullptr);
  label.SetText(QStringLiteral("&Steps"));
  EXPECT_TRUE(label.FullyLaidOut());
  EXPECT_EQ(label.ShownText(), QStringLiteral("Steps"));
  label.SetText(QStringLiteral("Steps"));
  EXPECT_FALSE(label.FullyLaidOut());
  StaticText plain({.noPrefix = true}, nullptr);
  plain.SetText(QStringLiteral("A&B"));
  EXPECT_FALSE(plain.FullyLaidOut());
  EXPECT_EQ(plain.ShownText(), QStringLiteral("A&B"));
}

TEST(StaticTextLooks, AWrappedTextGoesThroughTheFullLayout) {
  StaticText label({.wrap = true}, nullptr);
  label.resize(200, 40);
  label.SetText(QStringLiteral("12"));
  EXPECT_TRUE(label.FullyLaidOut());
}

} // namespace
} // namespace framework
