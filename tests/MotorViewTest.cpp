#include "panel/MotorPanelDlg.h"
#include "panel/MotorView.h"

#include "DriveFakes.h"
#include "ModalBoxes.h"

#include "framework/App.h"
#include "framework/Controls.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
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
  // Beside it on its right, as far as the screen (800 px offscreen) lets it; the width it takes
  // once shown may differ by a few pixels from the one it was placed with.
  const int beside = dlg.Window()->frameGeometry().right() + 9;
  EXPECT_LE(view->frameGeometry().left(), beside);
  EXPECT_GT(view->frameGeometry().left(), dlg.Window()->frameGeometry().center().x());
  EXPECT_EQ(view->frameGeometry().top(), dlg.Window()->frameGeometry().top());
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
  const char* names[] = {"Steps", "Angle", "Revolutions", "Speed", "Pattern", "Warning"};
  for (const char* name : names) {
    QAccessibleInterface* found = nullptr;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(view);
    for (int i = 0; i < window->childCount(); ++i)
      if (window->child(i)->text(QAccessible::Name) == name)
        found = window->child(i);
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
      {IDC_BIT0, "none"},                                                    // 0001: reference
      {IDC_BIT2, "no holding torque"},                                       // 0101
      {IDC_BIT0, "180-degree jump: the rotor may turn either way or not at all"}, // 0100
      {IDC_BIT1, "jumped more than a full step: a real motor may lose it"},  // 0110 from 0 degrees
  };
  for (const auto& c : cases) {
    QTest::qWait(300); // each its own refresh
    Press(c.bit);
    EXPECT_TRUE(Reads(view, Readout::Warning, c.warning)) << view->ReadoutText(Readout::Warning).toStdString();
  }
}

TEST_F(MotorViewTest, EscClosesItAndTheStepPathGoesBackToThePort) {
  Open();
  MotorView* view = ShowFromMenu();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  view->move(view->pos() + QPoint(30, 20));
  const QPoint movedTo = view->pos();
  Press(IDC_SINGLE_STEP);
  Press(IDC_SINGLE_STEP);
  EXPECT_TRUE(Reads(view, Readout::Steps, "1"));

  // Tab reaches Zero and the choice.
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view));
  view->ZeroButton()->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), view->StepsPerRevChoice());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), view->ZeroButton());

  QTest::keyClick(view->ZeroButton(), Qt::Key_Escape);
  EXPECT_FALSE(view->isVisible());
  Press(IDC_SINGLE_STEP); // the port still gets it; the closed view sees nothing
  EXPECT_EQ(port.bytes.size(), 3u);
  EXPECT_EQ(view->ReadoutText(Readout::Steps), "1");

  // Reopened where it was left, counting afresh: it cannot know what happened while closed.
  EXPECT_EQ(ShowFromMenu(), view);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->pos(), movedTo);
  EXPECT_EQ(view->ReadoutText(Readout::Steps), "0");
  EXPECT_EQ(view->ReadoutText(Readout::Angle), "unknown");
  Press(IDC_SINGLE_STEP);
  Press(IDC_SINGLE_STEP);
  EXPECT_TRUE(Reads(view, Readout::Steps, "1"));

  // Closing the panel closes it.
  QPointer<MotorView> watched = view;
  dlg.DestroyWindow();
  EXPECT_TRUE(watched.isNull());
  EXPECT_EQ(dlg.GetMotorView(), nullptr);
}

// What a screen reader announces is each change of the readout's text.
TEST_F(MotorViewTest, StepsAt100PerSecondChangeTheReadoutAFewTimesASecond) {
  Open();
  MotorView* view = ShowFromMenu();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  QElapsedTimer clock;
  clock.start();
  int stepsMade = 0;
  int changes = 0;
  QString shown = view->ReadoutText(Readout::Steps);
  while (clock.elapsed() < 1000) {
    Press(IDC_SINGLE_STEP);
    ++stepsMade;
    QTest::qWait(10);
    if (view->ReadoutText(Readout::Steps) != shown) {
      shown = view->ReadoutText(Readout::Steps);
      ++changes;
    }
  }
  EXPECT_GT(stepsMade, 30);
  EXPECT_LE(changes, 5); // four a second, and perhaps one more at the edge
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
  ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.GetMotorView() && dlg.GetMotorView()->isVisible(); }));
  MotorView* view = dlg.GetMotorView();
  EXPECT_EQ(view->windowTitle(), "Motor View (simulated: no port)");
  QStringList texts;
  for (auto* w : view->findChildren<QWidget*>()) // by dynamic type: no meta-object of its own
    if (auto* label = dynamic_cast<framework::StaticText*>(w))
      texts << label->Text();
  EXPECT_EQ(texts.front(), "simulated: no port"); // at the top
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

// The drawing takes every colour from the palette, so that light and dark desktops both read;
// energised coils in the highlight colour.
TEST(MotorDrawingTest, PaintsInThePaletteOfTheDesktop) {
  struct Case {
    const char* name;
    QColor window, base, mid, highlight;
  } cases[] = {
      {"light", QColor(239, 239, 239), QColor(255, 255, 255), QColor(184, 184, 184),
       QColor(48, 140, 198)},
      {"dark", QColor(45, 45, 48), QColor(30, 30, 30), QColor(80, 80, 84), QColor(61, 174, 233)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MotorModel model;
    model.See(0b0001, MotorModel::Clock::now()); // coil line 0, at the top
    MotorView view(model, false, nullptr);
    QPalette palette = view.palette();
    palette.setColor(QPalette::Window, c.window);
    palette.setColor(QPalette::Base, c.base);
    palette.setColor(QPalette::Mid, c.mid);
    palette.setColor(QPalette::Highlight, c.highlight);
    view.setPalette(palette);
    view.resize(400, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QImage image = view.Drawing()->grab().toImage();
    const QPoint centre(image.width() / 2, image.height() / 2);
    const int outer = static_cast<int>(std::min(image.width(), image.height()) * 0.34);
    const int pole = outer * 73 / 100; // halfway along a pole
    const auto at = [&](int dx, int dy) { return image.pixelColor(centre + QPoint(dx, dy)); };
    EXPECT_EQ(at(0, -pole), c.highlight);                // line 0: lit
    EXPECT_EQ(at(0, pole), c.mid);                       // line 2: off
    EXPECT_EQ(at(outer * 35 / 100, 0), c.base);          // the rotor, beside its pointer
    EXPECT_EQ(at(0, -outer * 40 / 100), c.highlight);    // the pointer, up at 0 degrees
    EXPECT_EQ(image.pixelColor(2, 2), c.window);         // around the stator
  }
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
  EXPECT_EQ(simulated->windowTitle(), "Motor View (simulated: no GPIO lines)");
}

} // namespace
} // namespace ravelin
