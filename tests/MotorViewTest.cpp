#include "panel/MotorView.h"
#include "panel/MotorColours.h"
#include "panel/MotorPanelDlg.h"
#include "panel/MotorPlot.h"

#include "DriveFakes.h"
#include "ModalBoxes.h"

#include "framework/App.h"
#include "framework/Controls.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

namespace ravelin {
namespace {

using namespace res;
using testing::ModalBoxes;
using testing::RecordingPort;

class MotorViewTest : public ::testing::Test {
protected:
  void Open() {
    ASSERT_TRUE(dlg.Create());
    dlg.Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.Window()));
  }
  MotorView* ShowFromMenu() {
    dlg.SendEvent({framework::Msg::SysCommand, IDM_MOTOR_VIEW | 0x3}); // masked like the others
    return dlg.GetMotorView();
  }
  void Press(unsigned id) { static_cast<QAbstractButton*>(dlg.GetDlgItem(id))->click(); }
  // The readouts follow within a quarter second.
  bool Reads(MotorView* view, Readout which, const QString& text) {
    return QTest::qWaitFor([&] { return view->ReadoutText(which) == text; }, 2000);
  }

  ModalBoxes boxes;
  RecordingPort port;
  CMotorPanelDlg dlg{port};
};

TEST_F(MotorViewTest, ReadsWhatTheStepsDidToTheRotor) {
  Open();
  dlg.Window()->move(dlg.Window()->screen()->availableGeometry().topLeft()); // room on its right
  MotorView* view = ShowFromMenu();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  EXPECT_EQ(view->windowTitle(), "Motor View");
  EXPECT_EQ(view->parentWidget(), dlg.Window()); // owned by the panel
  EXPECT_TRUE(view->isWindow());
  // The screen (800 px offscreen) has no room beside it or below it: the view covers the least
  // it can of the panel, and none of its buttons.
  for (const QAbstractButton* button : dlg.Window()->findChildren<QAbstractButton*>())
    if (button->window() == dlg.Window()) {
      EXPECT_FALSE(view->frameGeometry().intersects(
          QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
          << button->text().toStdString();
    }
  EXPECT_TRUE(view->screen()->availableGeometry().contains(view->frameGeometry()));
  EXPECT_EQ(view->ReadoutText(Readout::Angle), "unknown");
  EXPECT_EQ(view->ReadoutText(Readout::Pattern), "-");

  for (int i = 0; i < 4; ++i)
    Press(IDC_SINGLE_STEP); // full forward: 3 (the reference), 6, 12, 9
  Press(IDC_HALF_STEP);
  Press(IDC_REVERSE);
  for (int i = 0; i < 3; ++i)
    Press(IDC_SINGLE_STEP); // half reverse: 1, 9, 8
  EXPECT_EQ(port.bytes, (std::vector<std::uint8_t>{3, 6, 12, 9, 1, 9, 8}));
  EXPECT_TRUE(Reads(view, Readout::Steps, "2.5"));
  EXPECT_EQ(view->ReadoutText(Readout::Angle), "4.50\u00b0");
  EXPECT_EQ(view->ReadoutText(Readout::Revolutions), "0.013");
  EXPECT_EQ(view->ReadoutText(Readout::Pattern), "1000 (0x08)");
  EXPECT_EQ(view->ReadoutText(Readout::Warning), "none");
  EXPECT_TRUE(view->ReadoutText(Readout::Speed).endsWith(" rpm"));
  EXPECT_EQ(view->Drawing()->accessibleDescription(),
            "Coils on: line 3 (pin 5). Rotor pointing at 4.50 degrees.");

  // A screen reader finds each readout by its name, and reads its text as the value.
  QAccessible::setActive(true);
  const char* names[] = {"Steps",   "Angle",   "Revolutions", "Speed",
                         "Pattern", "Warning", "Since Zero",  "Port"};
  for (const char* name : names) {
    QAccessibleInterface* found = nullptr;
    QList<QAccessibleInterface*> left{QAccessible::queryAccessibleInterface(view)};
    while (!left.isEmpty() && !found) {
      QAccessibleInterface* node = left.takeFirst();
      if (node->role() == QAccessible::StaticText && node->text(QAccessible::Name) == name)
        found = node;
      for (int i = 0; i < node->childCount(); ++i)
        left << node->child(i);
    }
    ASSERT_NE(found, nullptr) << name;
    EXPECT_FALSE(found->text(QAccessible::Value).isEmpty()) << name;
    ASSERT_NE(found->textInterface(), nullptr) << name;
    EXPECT_EQ(found->textInterface()->text(0, found->textInterface()->characterCount()),
              found->text(QAccessible::Value));
  }
  QAccessibleInterface* drawing = QAccessible::queryAccessibleInterface(view->Drawing());
  EXPECT_EQ(drawing->role(), QAccessible::Graphic);
  EXPECT_EQ(drawing->text(QAccessible::Description), view->Drawing()->accessibleDescription());
  QAccessible::setActive(false);

  // Zero counts from where the rotor is.
  QTest::mouseClick(view->ZeroButton(), Qt::LeftButton);
  EXPECT_EQ(view->ReadoutText(Readout::Steps), "0");
  EXPECT_EQ(view->ReadoutText(Readout::Angle), "0.00\u00b0");
  EXPECT_EQ(view->ReadoutText(Readout::Revolutions), "0.000");
  Press(IDC_SINGLE_STEP); // 12: another half step back
  EXPECT_TRUE(Reads(view, Readout::Steps, "-0.5"));
  EXPECT_EQ(view->ReadoutText(Readout::Angle), "359.10\u00b0");

  // Another number of steps per revolution: the steps stay, the angle follows.
  view->StepsPerRevChoice()->setCurrentIndex(view->StepsPerRevChoice()->findText("48"));
  EXPECT_EQ(view->ReadoutText(Readout::Steps), "-0.5");
  EXPECT_EQ(view->ReadoutText(Readout::Angle), "356.25\u00b0");
}

TEST_F(MotorViewTest, TellsWhatARotorCannotFollow) {
  Open();
  MotorView* view = ShowFromMenu();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  struct Case {
    unsigned bit;
    const char* warning;
  } cases[] = {
      {IDC_BIT0, "none"},                                                         // 0001: reference
      {IDC_BIT2, "no holding torque"},                                            // 0101
      {IDC_BIT0, "180-degree jump: the rotor may turn either way or not at all"}, // 0100
      {IDC_BIT1, "jumped more than a full step: a real motor may lose it"}, // 0110 from 0 degrees
  };
  // An unknown position is how a run starts: said in the plain style; warnings stand out.
  framework::StaticText* warning = nullptr;
  for (auto* text : view->findChildren<framework::StaticText*>())
    if (text->accessibleName() == "Warning")
      warning = text;
  ASSERT_NE(warning, nullptr);
  const auto plain = [&] {
    return !warning->font().bold() && warning->palette().color(QPalette::WindowText) ==
                                          view->palette().color(QPalette::WindowText);
  };
  EXPECT_EQ(view->ReadoutText(Readout::Warning),
            "position unknown: the next pattern with a field sets it");
  EXPECT_TRUE(plain());
  for (const auto& c : cases) {
    Press(c.bit);
    EXPECT_TRUE(Reads(view, Readout::Warning, c.warning))
        << view->ReadoutText(Readout::Warning).toStdString();
    EXPECT_EQ(plain(), std::string_view(c.warning) == "none") << c.warning;
  }
  // Forgotten again: plain once more.
  QTest::mouseClick(view->ForgetButton(), Qt::LeftButton);
  EXPECT_TRUE(
      Reads(view, Readout::Warning, "position unknown: the next pattern with a field sets it"));
  EXPECT_TRUE(plain());
}

TEST_F(MotorViewTest, EscClosesItAndTheStepPathGoesBackToThePort) {
  Open();
  dlg.Window()->move(dlg.Window()->screen()->availableGeometry().topLeft()); // room below it
  MotorView* view = ShowFromMenu();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  // Once its frame is known it is placed again, by a call already queued when the window is
  // exposed here: the user's move comes after it.
  QCoreApplication::processEvents();
  // Moved by the user to where it still covers nothing of the panel.
  const QRect panel = dlg.Window()->frameGeometry();
  const QRect work = view->screen()->availableGeometry();
  view->resize(320, 400);
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->frameGeometry().height() < 450; }, 2000));
  const QPoint movedTo = work.bottomRight() + QPoint(1, 1) -
                         QPoint(view->frameGeometry().width(), view->frameGeometry().height());
  ASSERT_FALSE(QRect(movedTo, view->frameGeometry().size()).intersects(panel));
  view->move(movedTo);
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->frameGeometry().topLeft() == movedTo; }, 2000));
  Press(IDC_SINGLE_STEP);
  Press(IDC_SINGLE_STEP);
  EXPECT_TRUE(Reads(view, Readout::Steps, "1"));

  // Tab reaches Zero, Forget Position and the choice.
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view));
  view->ZeroButton()->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), view->ForgetButton());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), view->StepsPerRevChoice());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), view->WarningList());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), view->ZeroButton());

  QTest::keyClick(view->ZeroButton(), Qt::Key_Escape);
  EXPECT_FALSE(view->isVisible());
  Press(IDC_SINGLE_STEP); // the port still gets it; the closed view sees nothing
  EXPECT_EQ(port.bytes.size(), 3u);
  EXPECT_EQ(view->ReadoutText(Readout::Steps), "1");

  // Reopened where it was left, counting afresh from the pattern the port holds: it cannot
  // know what happened while closed, but the drive knows the last byte that got through.
  EXPECT_EQ(ShowFromMenu(), view);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->frameGeometry().topLeft(), movedTo);
  EXPECT_EQ(view->ReadoutText(Readout::Steps), "0");
  EXPECT_EQ(view->ReadoutText(Readout::Angle), "0.00°");
  EXPECT_EQ(view->ReadoutText(Readout::Pattern), "1100 (0x0C)");
  Press(IDC_SINGLE_STEP);
  Press(IDC_SINGLE_STEP);
  EXPECT_TRUE(Reads(view, Readout::Steps, "2"));

  // Forget Position: the next pattern with a field is the reference again.
  QTest::mouseClick(view->ForgetButton(), Qt::LeftButton);
  EXPECT_EQ(view->ReadoutText(Readout::Angle), "unknown");
  Press(IDC_SINGLE_STEP);
  EXPECT_TRUE(Reads(view, Readout::Angle, "3.60°"));
  Press(IDC_SINGLE_STEP);
  EXPECT_TRUE(Reads(view, Readout::Steps, "3"));

  // Closing the panel closes it.
  QPointer<MotorView> watched = view;
  dlg.DestroyWindow();
  EXPECT_TRUE(watched.isNull());
  EXPECT_EQ(dlg.GetMotorView(), nullptr);
}

// Texts are paced like the panel's bit display: at most about 30 a second, the last always.
// The bound is taken from the time the steps took, so that a slow build (a sanitizer's) that
// makes fewer than 30 steps a second holds to the same rule.
TEST_F(MotorViewTest, StepsAt100PerSecondChangeTheReadoutAtMost30TimesASecond) {
  Open();
  MotorView* view = ShowFromMenu();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  QElapsedTimer clock;
  clock.start();
  constexpr int stepsMade = 100;
  int changes = 0;
  QString shown = view->ReadoutText(Readout::Steps);
  for (int i = 0; i < stepsMade; ++i) {
    Press(IDC_SINGLE_STEP);
    QTest::qWait(10);
    if (view->ReadoutText(Readout::Steps) != shown) {
      shown = view->ReadoutText(Readout::Steps);
      ++changes;
    }
  }
  const double seconds = static_cast<double>(clock.elapsed()) / 1000;
  EXPECT_LE(changes, static_cast<int>(seconds * 30) + 1)
      << stepsMade << " steps in " << seconds << " s";
  EXPECT_GE(changes, 2);
  // The last state comes through.
  EXPECT_TRUE(Reads(view, Readout::Steps, QString::number(stepsMade - 1)));
}

TEST(MotorViewStartTest, OpensAtStartWithoutAPortAsSimulated) {
  ModalBoxes boxes; // the port notice
  DroppingPortWriter port;
  CMotorPanelDlg dlg(port, std::string("No parallel port at address 0x378 was found."),
                     MotorViewStart{true, 2048});
  ASSERT_TRUE(dlg.Create());
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return dlg.GetMotorView() && dlg.GetMotorView()->isVisible(); }));
  MotorView* view = dlg.GetMotorView();
  EXPECT_EQ(view->windowTitle(), "Motor View (simulated)");
  QStringList texts;
  for (auto* w : view->findChildren<QWidget*>()) // by dynamic type: no meta-object of its own
    if (auto* label = dynamic_cast<framework::StaticText*>(w))
      texts << label->Text();
  EXPECT_EQ(texts.front(), "simulated: no port"); // at the top
  // Nothing is written, so nothing can be said to get through.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return view->ReadoutText(Readout::Port) == "none: nothing is written"; }, 2000));
  EXPECT_EQ(view->StepsPerRevChoice()->currentText(), "2048");
  // Without a port, each byte that would have been written moves the rotor.
  ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.seen.size() == 1; }));
  static_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_SINGLE_STEP))->click();
  static_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_SINGLE_STEP))->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return view->ReadoutText(Readout::Steps) == "1"; }, 2000));
  EXPECT_EQ(view->ReadoutText(Readout::Angle), "0.18\u00b0");
}

TEST(MotorViewHelpTest, F1OpensTheGuideAtTheMotorView) {
  struct RecordingApp final : framework::CWinApp {
    void WinHelp(unsigned context) override { asked.push_back(context); }
    std::vector<unsigned> asked;
  } app;
  MotorModel model;
  MotorView view(model, false, nullptr);
  view.show();
  QTest::keyClick(&view, Qt::Key_F1);
  EXPECT_EQ(app.asked, std::vector<unsigned>{0x20068});
}

// The drawing takes every colour from the palette, so that light, dark and high-contrast
// desktops all read: energised coils and the pointer in the highlight colour, made to stand 3:1
// against what is behind them.
struct Theme {
  const char* name;
  QColor window, windowText, base, text, mid, highlight;
};
const Theme kThemes[] = {
    {"light", QColor(239, 239, 239), Qt::black, Qt::white, Qt::black, QColor(184, 184, 184),
     QColor(48, 140, 198)},
    {"dark", QColor(45, 45, 48), Qt::white, QColor(30, 30, 30), Qt::white, QColor(80, 80, 84),
     QColor(42, 130, 218)},
    {"high contrast", Qt::black, Qt::white, Qt::black, Qt::white, QColor(128, 128, 128),
     QColor(0, 0, 255)},
};

QPalette PaletteOf(const Theme& t) {
  QPalette palette;
  palette.setColor(QPalette::Window, t.window);
  palette.setColor(QPalette::WindowText, t.windowText);
  palette.setColor(QPalette::Base, t.base);
  palette.setColor(QPalette::Text, t.text);
  palette.setColor(QPalette::Mid, t.mid);
  palette.setColor(QPalette::Highlight, t.highlight);
  palette.setColor(QPalette::Button, t.window);
  return palette;
}

TEST(MotorColoursTest, EachStandsThreeToOneInEveryTheme) {
  EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(QColor(119, 119, 119), Qt::white), 4.48, 0.01);
  for (const Theme& t : kThemes) {
    SCOPED_TRACE(t.name);
    const MotorColours c = ColoursOf(PaletteOf(t));
    EXPECT_GE(ContrastRatio(c.warning, t.window), 4.5);
    EXPECT_GE(ContrastRatio(c.listWarning, t.base), 4.5);
    EXPECT_GE(ContrastRatio(c.lit, t.window), 3.0);
    EXPECT_GE(ContrastRatio(c.pointer, t.base), 3.0);
    EXPECT_GE(ContrastRatio(c.plotLine, t.base), 3.0);
    // The warning reads as a warning: red before all else.
    EXPECT_GT(c.warning.red(), c.warning.green());
    EXPECT_GT(c.warning.red(), c.warning.blue());
  }
  // A highlight that already stands is kept as it is.
  EXPECT_EQ(ColoursOf(PaletteOf(kThemes[0])).lit, QColor(48, 140, 198));
}

TEST(MotorDrawingTest, PaintsInThePaletteOfTheDesktop) {
  for (const Theme& t : kThemes) {
    SCOPED_TRACE(t.name);
    MotorModel model;
    model.See(0b0001, MotorModel::Clock::now()); // coil line 0, at the top
    MotorView view(model, false, nullptr);
    view.setPalette(PaletteOf(t));
    view.resize(500, 800);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const MotorColours colours = ColoursOf(PaletteOf(t));
    const QImage image = view.Drawing()->grab().toImage();
    const QPoint centre(image.width() / 2, image.height() / 2);
    // Up the middle from the shaft: the pointer, the field's mark and line 0 lit; down it,
    // the rotor and line 2 off.
    int pointer = 0, lit = 0, off = 0;
    for (int y = 0; y < image.height(); ++y) {
      const QColor up = image.pixelColor(centre.x(), y);
      if (y < centre.y()) {
        pointer += up == colours.pointer;
        lit += up == colours.lit;
      } else {
        off += up == t.mid;
      }
    }
    EXPECT_GT(pointer, 5);
    EXPECT_GT(lit, 5);
    EXPECT_GT(off, 5);
    EXPECT_EQ(image.pixelColor(2, 2), t.window); // around the stator
  }
}

// The drawing paints only what moved since the last look: what is on the screen after each
// look must be what a paint of the whole would show, or a pointer, a mark or a pole stays
// behind as a trace.
TEST(MotorDrawingTest, WhatItPaintsLookByLookIsWhatItPaintsWhole) {
  MotorModel model;
  model.SetStepsPerRev(48); // 7.5 degrees a step: the pointer moves far at each
  MotorView view(model, false, nullptr);
  view.resize(500, 800);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QWidget* drawing = view.Drawing();
  const auto onScreen = [&] {
    const QPoint at = drawing->mapTo(&view, QPoint(0, 0));
    return view.screen()
        ->grabWindow(view.winId(), at.x(), at.y(), drawing->width(), drawing->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };
  // clang-format off
  // Half steps forward, a switch of direction, a 180-degree jump, no field, the position
  // forgotten and found again, and a jump past a full step.
  const std::uint8_t bytes[] = {0b0001, 0b0011, 0b0010, 0b0110, 0b0100, 0b1100, 0b1000, 0b1001,
                                0b1000, 0b1100, 0b0100, 0b0001, 0b0100, 0b0000, 0b0010,
                                0xFF,   0b0001, 0b0100, 0b0110, 0b0011};
  // clang-format on
  auto at = MotorModel::Clock::now();
  int look = 0;
  for (const std::uint8_t byte : bytes) {
    SCOPED_TRACE(::testing::Message() << "look " << look++ << ", byte " << int(byte));
    if (byte == 0xFF) {
      model.ForgetPosition();
    } else {
      at += std::chrono::milliseconds(10);
      model.See(byte, at);
    }
    view.Refresh();
    QApplication::processEvents();
    const QImage whole = drawing->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(onScreen(), whole);
  }
  // A byte taken between a look and its paint waits for the next look.
  model.See(0b0100, at += std::chrono::milliseconds(10));
  view.Refresh();
  model.See(0b1000, at += std::chrono::milliseconds(10));
  QApplication::processEvents();
  EXPECT_EQ(onScreen(), drawing->grab().toImage().convertToFormat(QImage::Format_RGB32));
  view.Refresh();
  QApplication::processEvents();
  EXPECT_EQ(onScreen(), drawing->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// The plot as the view keeps it up to date: a byte every 10 ms, a look every 33 ms, on a
// clock of the test's own.
class MotorPlotTest : public ::testing::Test {
protected:
  using Clock = MotorModel::Clock;
  struct Paints : QObject {
    std::vector<QRegion> regions;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint)
        regions.push_back(static_cast<QPaintEvent*>(event)->region());
      return false;
    }
  };
  void SetUp() override {
    plot.resize(400, 160);
    plot.installEventFilter(&paints);
    plot.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
  }
  // Full steps for a time, turning every `turn` steps (0: one way) with a 180° jump (a warning)
  // at each turn; after each look's paint, check().
  template <typename Check>
  void Run(std::chrono::milliseconds length, int turn, Check check) {
    using namespace std::chrono_literals;
    for (const auto end = now + length; now < end;) {
      now += 33ms;
      for (; byteAt <= now; byteAt += 10ms) {
        const bool turning = turn != 0 && ++steps % turn == 0;
        if (turning)
          forward = !forward;
        phase = (phase + (turning ? 2 : forward ? 1 : 3)) % kFullStepLength;
        model.See(FULL_STEP_TABLE[kForward][phase], byteAt);
      }
      Look();
      check();
    }
  }
  // The view's look at the model: the plot is brought up to date and painted. Each look comes
  // a pixel column's time or more after the last: something is always painted.
  void Look() {
    paints.regions.clear();
    plot.Changed(now, plot.Shown(now));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !paints.regions.empty(); }, 5000));
  }
  QRect Painted() const {
    QRect all;
    for (const QRegion& r : paints.regions)
      all |= r.boundingRect();
    return all;
  }
  // What the plot holds on the screen, against what it paints afresh.
  void ShowsWhatItWouldPaintAfresh() {
    const QImage kept =
        plot.screen()->grabWindow(plot.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage fresh = plot.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(kept.size(), fresh.size());
    int differ = 0;
    QRect where;
    for (int y = 0; y < kept.height(); ++y)
      for (int x = 0; x < kept.width(); ++x)
        if (kept.pixel(x, y) != fresh.pixel(x, y)) {
          ++differ;
          where |= QRect(x, y, 1, 1);
        }
    EXPECT_EQ(differ, 0) << "in " << where.x() << "," << where.y() << " " << where.width() << "x"
                         << where.height();
  }

  MotorModel model;
  MotorPlot plot{model, nullptr};
  Paints paints;
  // The same columns at every run.
  Clock::time_point now = Clock::time_point{} + std::chrono::hours(1);
  Clock::time_point byteAt = now;
  int steps = 0, phase = 0;
  bool forward = true;
};

TEST_F(MotorPlotTest, APaintOnASteadyRunDrawsOnlyItsNewestColumns) {
  using namespace std::chrono_literals;
  Run(12s, 100, [] {}); // back and forth each second: the bounds settle
  const MotorPlot::Bounds settled = plot.Scaled();
  const QRect area = plot.Area();
  int paintsSeen = 0;
  Run(5s, 100, [&] {
    EXPECT_EQ(plot.Scaled(), settled);
    const QRect painted = Painted();
    paintsSeen += !painted.isEmpty();
    EXPECT_TRUE(area.contains(painted)) << painted.x() << "," << painted.width();
    EXPECT_LE(painted.width(), area.width() / 10) << "from " << painted.x();
    EXPECT_EQ(painted.right(), area.right());
  });
  EXPECT_GT(paintsSeen, 100);
  // What was moved aside and what was painted anew make the plot as a whole paint makes it:
  // turns with their warnings' marks, the run up to the right edge.
  ShowsWhatItWouldPaintAfresh();

  // Stopped: a look paints nothing new but the columns the clock moved on.
  const int stepsWere = steps;
  byteAt = now + 1h;
  for (int look = 0; look < 20; ++look) {
    now += 33ms;
    Look();
    EXPECT_LE(Painted().width(), area.width() / 20);
  }
  EXPECT_EQ(steps, stepsWere);
  ShowsWhatItWouldPaintAfresh();
}

TEST_F(MotorPlotTest, TheBoundsHoldEveryPointShownAndMoveSeldom) {
  using namespace std::chrono_literals;
  // One way at 100 steps a second: the line climbs through the scale.
  std::vector<Clock::time_point> moved;
  std::optional<MotorPlot::Bounds> was;
  const auto holds = [&] {
    const MotorPlot::Span span = plot.Shown(now);
    const MotorPlot::Bounds b = plot.Scaled();
    EXPECT_LT(b.low, span.low);
    EXPECT_GT(b.high, span.high);
    // Whole steps, and the line fills a fair part of the height.
    EXPECT_EQ(b.low % 2, 0);
    EXPECT_EQ(b.high % 2, 0);
    EXPECT_LE(b.high - b.low, 6 * std::max<std::int64_t>(span.high - span.low, 8));
    if (was && *was != b) {
      moved.push_back(now);
      EXPECT_EQ(Painted(), plot.rect()) << "new bounds, a new plot";
    }
    was = b;
  };
  Run(20s, 0, holds);
  // Once the run fills the plot's time, the bounds move every few seconds, not at each look.
  const auto late = std::count_if(moved.begin(), moved.end(),
                                  [&](Clock::time_point at) { return now - at < 10s; });
  EXPECT_LE(late, 5);
  EXPECT_GE(late, 1);
  ShowsWhatItWouldPaintAfresh();

  // A stall longer than the plot's time: the line still stands where the rotor stood, and a
  // step after it is drawn from there.
  const std::int64_t stood = model.PlotHalfSteps();
  byteAt = now + 15s;
  now += 15s;
  Look();
  EXPECT_EQ(plot.Shown(now).low, stood);
  EXPECT_EQ(plot.Shown(now).high, stood);
  Run(100ms, 0, holds);
  EXPECT_EQ(plot.Shown(now).low, stood);
  ShowsWhatItWouldPaintAfresh();
}

TEST(MotorViewStartTest, StepsPerRevolutionNotOfferedIsAddedToTheChoice) {
  MotorModel model(1);
  MotorView view(model, false, nullptr);
  EXPECT_EQ(view.StepsPerRevChoice()->count(), 5);
  EXPECT_EQ(view.StepsPerRevChoice()->currentText(), "1");
  EXPECT_EQ(view.StepsPerRevChoice()->itemText(0), "200");
}

} // namespace
} // namespace ravelin

namespace ravelin {
namespace {

// On GPIO lines the view names each coil's line where the port's pin would be, and says so
// when the lines could not be had.
TEST(MotorViewGpioTest, NamesTheGpioLinesInPlaceOfThePins) {
  testing::ModalBoxes boxes;
  testing::RecordingPort port;
  CoilOutputs outputs{true, {"GPIO17", "GPIO18", "GPIO27", "offset 22"}};
  CMotorPanelDlg dlg(port, std::nullopt, {}, outputs);
  ASSERT_TRUE(dlg.Create());
  static_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_BIT0))->click();
  MotorView* view = dlg.ShowMotorView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->windowTitle(), "Motor View");
  static_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_BIT3))->click();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return view->Drawing()->accessibleDescription().startsWith(
            "Coils on: line 0 (GPIO17), line 3 (offset 22).");
      },
      2000))
      << view->Drawing()->accessibleDescription().toStdString();
  if (const char* shot = std::getenv("RAVELIN_MOTOR_VIEW_SHOT"))
    view->grab().save(QString::fromUtf8(shot));

  CMotorPanelDlg refused(port, std::string("no lines"), {}, outputs);
  ASSERT_TRUE(refused.Create());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.seen.empty(); }, 2000));
  EXPECT_EQ(boxes.seen.back().text,
            "no lines\n\nThe panel works without the GPIO lines, but no coil pattern reaches the "
            "motor.");
  MotorView* simulated = refused.ShowMotorView();
  ASSERT_NE(simulated, nullptr);
  EXPECT_EQ(simulated->windowTitle(), "Motor View (simulated)");
  QStringList texts;
  for (auto* w : simulated->findChildren<QWidget*>())
    if (auto* label = dynamic_cast<framework::StaticText*>(w))
      texts << label->Text();
  EXPECT_EQ(texts.front(), "simulated: no GPIO lines");
}

} // namespace
} // namespace ravelin
