#include "panel/MotorPanelDlg.h"

#include "DialogGeometry.h"
#include "DriveFakes.h"
#include "ModalBoxes.h"
#include "NoFreeDescriptors.h"

#include "framework/App.h"
#include "framework/Controls.h"
#include "framework/WinThread.h"
#include "res/Resources.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace ravelin {
namespace {

using namespace res;
using framework::IDCANCEL;
using framework::IDOK;
using testing::ExpectedPixels;
using testing::ModalBoxes;
using testing::RecordingPort;
using testing::SeenBox;
using testing::WhenShown;

const QString kIntegerMessage = "Please enter an integer.";
const QString kRangeMessage = "Please enter an integer between 10 and 1000.";

SeenBox Validation(const QString& text) {
  return {text, framework::AfxGetAppName(), QMessageBox::Warning};
}

// A panel on screen (offscreen), with a port that records every byte written.
class Panel {
public:
  Panel() = default;

  void Open() {
    ASSERT_TRUE(dlg.Create());
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  }
  // Runs the script inside the panel's modal run and returns the run's result.
  int RunModal(std::function<void()> script) {
    QTimer::singleShot(0, [this, script] {
      if (!QTest::qWaitForWindowActive(Window()))
        ADD_FAILURE() << "the panel never became active";
      script();
    });
    return dlg.DoModal();
  }

  QWidget* Window() const { return dlg.Window(); }
  QWidget* Item(int id) const { return dlg.GetDlgItem(id); }
  QLineEdit* Interval() const { return dlg.Item<QLineEdit>(IDC_INTERVAL); }
  QRadioButton* Radio(int id) const { return dlg.Item<QRadioButton>(id); }
  QString Bits() const { return framework::GetWindowText(Item(IDC_PORT_BITS)); }
  // The panel's own focus: after a box closes, the window is active again only later.
  QWidget* Focus() const { return Window()->focusWidget(); }
  DriveState State() { return dlg.GetDrive().State(); }
  // What the controls exchange with.
  DriveState& Shown() { return dlg.GetDrive().Shown(); }
  void Click(int id) { QTest::mouseClick(Item(id), Qt::LeftButton); }
  // A click that runs no event loop, so no timer step can slip in around it.
  void Press(int id) { static_cast<QAbstractButton*>(Item(id))->click(); }
  void Key(int key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(Focus(), Qt::Key(key), mods);
  }
  bool WaitForBytes(std::size_t count) {
    return QTest::qWaitFor([&] { return port.bytes.size() >= count; }, 10000);
  }
  // Nothing more reaches the port while a witness timer of the step period, made after any step
  // timer that could still be running, expires three times: that timer would have stepped by
  // then. Told by the timers' own events, not by a time waited.
  bool StaysQuiet(unsigned stepPeriodMs) {
    const auto before = port.bytes.size();
    int expiries = 0;
    QTimer witness;
    witness.setTimerType(Qt::PreciseTimer);
    QObject::connect(&witness, &QTimer::timeout, [&] { ++expiries; });
    witness.start(static_cast<int>(stepPeriodMs));
    if (!QTest::qWaitFor([&] { return expiries >= 3; }, 10000)) {
      ADD_FAILURE() << "the witness timer did not run";
      return false;
    }
    return port.bytes.size() == before;
  }

  RecordingPort port;
  CMotorPanelDlg dlg{port};
};

class PanelTest : public ::testing::Test {
protected:
  ModalBoxes boxes;
  Panel p;
};

TEST_F(PanelTest, OpensWithTheDefaultsAndTheFocusOnClose) {
  p.Open();
  EXPECT_EQ(p.Window()->windowTitle(), "Stepper Motor Drive Controller");
  EXPECT_EQ(p.Interval()->text(), "55");
  EXPECT_EQ(p.Bits(), "0 0 0 0");
  EXPECT_TRUE(p.Radio(IDC_FULL_STEP)->isChecked());
  EXPECT_FALSE(p.Radio(IDC_HALF_STEP)->isChecked());
  EXPECT_TRUE(p.Radio(IDC_FORWARD)->isChecked());
  EXPECT_FALSE(p.Radio(IDC_REVERSE)->isChecked());
  EXPECT_EQ(p.Focus(), p.Item(IDOK));
  EXPECT_TRUE(p.port.bytes.empty());
}

TEST_F(PanelTest, OpensCentredInTheWorkAreaOfItsScreen) {
  p.Open();
  // The frame is known only once the window is shown: it may shift the centre by its width.
  const QRect work = p.Window()->screen()->availableGeometry();
  const QRect frame = p.Window()->frameGeometry();
  const QSize margins = frame.size() - p.Window()->size();
  const QPoint offset = frame.center() - work.center();
  EXPECT_LE(std::abs(offset.x()), margins.width() + 1);
  EXPECT_LE(std::abs(offset.y()), margins.height() + 1);
}

TEST_F(PanelTest, EveryControlIsBuiltFromTheTemplate) {
  p.Open();
  const QFont font = p.Window()->font();
  EXPECT_EQ(p.Window()->size(), ExpectedPixels(kControlPanelTemplate.rect, font).size());
  for (const auto& c : kControlPanelTemplate.controls) {
    if (c.id == framework::kNoId)
      continue;
    SCOPED_TRACE(c.id);
    QWidget* w = p.Item(c.id);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geometry(), ExpectedPixels(c.rect, font));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isEnabled());
    switch (c.kind) {
    case framework::ControlKind::PushButton:
      EXPECT_EQ(static_cast<QPushButton*>(w)->isDefault(), c.id == IDOK);
      EXPECT_EQ(static_cast<QPushButton*>(w)->text(), QString::fromUtf8(c.text));
      break;
    case framework::ControlKind::AutoRadioButton:
      EXPECT_FALSE(static_cast<QRadioButton*>(w)->autoExclusive());
      EXPECT_EQ(static_cast<QRadioButton*>(w)->text(), QString::fromUtf8(c.text));
      break;
    case framework::ControlKind::Edit:
      ASSERT_NE(dynamic_cast<framework::DialogEdit*>(w), nullptr);
      EXPECT_TRUE(static_cast<framework::DialogEdit*>(w)->NumberOnly());
      EXPECT_TRUE(static_cast<QLineEdit*>(w)->hasFrame());
      break;
    default:
      EXPECT_NE(dynamic_cast<framework::StaticText*>(w), nullptr);
    }
  }
}

TEST_F(PanelTest, TheGroupBoxesFrameTheirControlsAndNothingIsClipped) {
  p.Open();
  std::map<QString, QRect> boxes;
  for (auto* box : p.Window()->findChildren<QGroupBox*>())
    boxes[box->title()] = box->geometry();
  ASSERT_EQ(boxes.size(), 2u);
  std::map<QString, QRect> labels;
  for (auto* w : p.Window()->findChildren<QWidget*>())
    if (auto* label = dynamic_cast<framework::StaticText*>(w))
      labels[label->Text()] = label->geometry();

  const QRect manual = boxes["Manual Port Control"];
  for (int id : {IDC_PORT_BITS, IDC_BIT0, IDC_BIT1, IDC_BIT2, IDC_BIT3, IDC_RESET, IDC_SINGLE_STEP})
    EXPECT_TRUE(manual.contains(p.Item(id)->geometry())) << id;
  EXPECT_TRUE(manual.contains(labels["Port Bits:"]));
  const QRect automatic = boxes["Automatic Control"];
  for (int id :
       {IDC_HALF_STEP, IDC_FULL_STEP, IDC_FORWARD, IDC_REVERSE, IDC_INTERVAL, IDC_RUN, IDC_STOP})
    EXPECT_TRUE(automatic.contains(p.Item(id)->geometry())) << id;
  EXPECT_TRUE(automatic.contains(labels["Timer Interval (ms):"]));
  EXPECT_FALSE(manual.intersects(p.Item(IDOK)->geometry()));
  EXPECT_FALSE(automatic.intersects(p.Item(IDOK)->geometry()));

  // The bit buttons read like the bit display: most significant on the left.
  EXPECT_LT(p.Item(IDC_BIT3)->x(), p.Item(IDC_BIT2)->x());
  EXPECT_LT(p.Item(IDC_BIT2)->x(), p.Item(IDC_BIT1)->x());
  EXPECT_LT(p.Item(IDC_BIT1)->x(), p.Item(IDC_BIT0)->x());

  const QRect client(QPoint(0, 0), p.Window()->size());
  for (QWidget* w : p.Window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    EXPECT_TRUE(client.contains(w->geometry()));
    if (auto* label = dynamic_cast<framework::StaticText*>(w)) {
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->ShownText()), label->width())
          << label->Text().toStdString();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      EXPECT_LE(button->sizeHint().height(), button->height() + 4) << button->text().toStdString();
      EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width())
          << button->text().toStdString();
    }
  }
}

TEST_F(PanelTest, RadioGroupsRunToTheNextGroupStart) {
  p.Open();
  // Where each group ends shows in ArrowsMoveWithinTheGroups; here, what a click clears.
  p.Click(IDC_HALF_STEP);
  EXPECT_TRUE(p.Radio(IDC_HALF_STEP)->isChecked());
  EXPECT_FALSE(p.Radio(IDC_FULL_STEP)->isChecked());
  EXPECT_TRUE(p.Radio(IDC_FORWARD)->isChecked()); // the other group is left alone
  p.Click(IDC_REVERSE);
  p.Click(IDC_REVERSE); // a checked radio stays checked
  EXPECT_TRUE(p.Radio(IDC_REVERSE)->isChecked());
  EXPECT_FALSE(p.Radio(IDC_FORWARD)->isChecked());
  EXPECT_TRUE(p.Radio(IDC_HALF_STEP)->isChecked());
  EXPECT_EQ(p.State().stepMode, kHalfStep);
  EXPECT_EQ(p.State().direction, kReverse);
}

TEST_F(PanelTest, ASaveOfTheIntervalGivesTheRightMessageAndField) {
  p.Open();
  const QString digits(100'000, u'9');
  struct Case {
    const char* name;
    QString text;
    const QString* message; // none when the save succeeds
    int fieldAfter;
  } cases[] = {
      {"the lowest", "10", nullptr, 10},
      {"the highest", "1000", nullptr, 1000},
      {"blanks around", " 12 ", nullptr, 12},
      {"leading zeros", "0010", nullptr, 10},
      {"just below", "9", &kRangeMessage, 9},
      {"just above", "1001", &kRangeMessage, 1001},
      {"zero is a number", "0", &kRangeMessage, 0},
      {"negative", "-5", &kRangeMessage, -5},
      {"past the 32-bit range", "2147483648", &kRangeMessage, 2147483647},
      {"far past it, negative", "-99999999999999999999", &kRangeMessage, -2147483647 - 1},
      {"a hundred thousand nines", digits, &kRangeMessage, 2147483647},
      {"a digit and blanks past the read limit", "5" + QString(99'999, u' '), &kRangeMessage, 5},
      {"empty", "", &kIntegerMessage, 55},
      {"blanks", "   ", &kIntegerMessage, 55},
      {"letters after digits", "12ab", &kIntegerMessage, 55},
      {"two numbers", "1 2", &kIntegerMessage, 55},
      {"letters within the read limit", "50" + QString(99'998, u'x'), &kIntegerMessage, 55},
      {"full-width digits", QString::fromUtf8("\uff15\uff15"), &kIntegerMessage, 55},
      {"Arabic-Indic digits", QString::fromUtf8("\u0665\u0665"), &kIntegerMessage, 55},
      {"a currency sign", QString::fromUtf8("55\u20ac"), &kIntegerMessage, 55},
      {"an emoji", QString::fromUtf8("\U0001F642"), &kIntegerMessage, 55},
      {"a line break", "55\n", &kIntegerMessage, 55},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    p.Shown().intervalMs = 55;
    p.Interval()->setText(c.text);
    boxes.seen.clear();
    EXPECT_EQ(p.dlg.UpdateData(true), c.message == nullptr);
    EXPECT_EQ(p.Shown().intervalMs, c.fieldAfter);
    if (c.message)
      EXPECT_EQ(boxes.seen, std::vector<SeenBox>{Validation(*c.message)});
    else
      EXPECT_TRUE(boxes.seen.empty());
  }
}

TEST_F(PanelTest, ARadioClickWithAnIntervalThatFailsIsToldAndTheNextLoadChecksTheOldChoice) {
  struct Case {
    const char* name;
    int clicked;
    int checkedAfterLoad;
  } cases[] = {
      {"an unchecked step mode", IDC_HALF_STEP, IDC_FULL_STEP},
      {"the checked step mode still saves", IDC_FULL_STEP, IDC_FULL_STEP},
      {"an unchecked direction", IDC_REVERSE, IDC_FORWARD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Panel panel;
    panel.Open();
    boxes.seen.clear();
    panel.Interval()->setText("5");
    panel.Click(c.clicked);
    EXPECT_EQ(boxes.seen, std::vector<SeenBox>{Validation(kRangeMessage)});
    EXPECT_TRUE(panel.Radio(c.clicked)->isChecked()); // as clicked, until the next load
    EXPECT_EQ(panel.State().stepMode, kFullStep);
    EXPECT_EQ(panel.State().direction, kForward);
    panel.Click(IDC_BIT0); // a toggle loads the panel
    EXPECT_TRUE(panel.Radio(c.checkedAfterLoad)->isChecked());
    EXPECT_EQ(panel.Radio(c.clicked)->isChecked(), c.clicked == c.checkedAfterLoad);
    EXPECT_EQ(panel.Interval()->text(), "5"); // the range check had stored the refused number
  }
}

TEST_F(PanelTest, ClicksReachTheDriveAndThePort) {
  struct Case {
    const char* name;
    std::vector<int> clicks;
    std::vector<std::uint8_t> bytes;
    const char* bits;
  } cases[] = {
      {"bit 3", {IDC_BIT3}, {8}, "1 0 0 0"},
      {"bit 3 twice", {IDC_BIT3, IDC_BIT3}, {8, 0}, "0 0 0 0"},
      {"bits 0 1 2", {IDC_BIT0, IDC_BIT1, IDC_BIT2}, {1, 3, 7}, "0 1 1 1"},
      {"reset writes 0 again", {IDC_RESET, IDC_RESET}, {0, 0}, "0 0 0 0"},
      {"single steps", {IDC_SINGLE_STEP, IDC_SINGLE_STEP, IDC_SINGLE_STEP}, {3, 6, 12}, "1 1 0 0"},
      {"half step", {IDC_HALF_STEP, IDC_SINGLE_STEP, IDC_SINGLE_STEP}, {1, 3}, "0 0 1 1"},
      {"reverse", {IDC_REVERSE, IDC_SINGLE_STEP, IDC_SINGLE_STEP}, {1, 8}, "1 0 0 0"},
      {"half reverse",
       {IDC_HALF_STEP, IDC_REVERSE, IDC_SINGLE_STEP, IDC_SINGLE_STEP, IDC_SINGLE_STEP},
       {1, 9, 8},
       "1 0 0 0"},
      {"a toggle between steps",
       {IDC_SINGLE_STEP, IDC_BIT3, IDC_SINGLE_STEP},
       {3, 11, 6},
       "0 1 1 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Panel panel;
    panel.Open();
    for (int id : c.clicks)
      panel.Click(id);
    EXPECT_EQ(panel.port.bytes, c.bytes);
    EXPECT_EQ(panel.Bits(), c.bits);
  }
}

TEST_F(PanelTest, RunStepsOnTheTimerAndEveryStepReloadsThePanel) {
  p.Open();
  p.Interval()->setText("100");
  p.Click(IDC_RUN);
  EXPECT_TRUE(p.State().running);
  EXPECT_TRUE(p.port.bytes.empty()); // the first pattern waits one interval
  ASSERT_TRUE(p.WaitForBytes(2));
  const auto first = p.port.bytes.Copy();
  EXPECT_EQ((std::vector<std::uint8_t>(first.begin(), first.begin() + 2)),
            (std::vector<std::uint8_t>{3, 6}));

  p.Interval()->setText("77"); // being typed when the next step comes
  const auto n = p.port.bytes.size();
  ASSERT_TRUE(p.WaitForBytes(n + 1));
  EXPECT_EQ(p.Interval()->text(), "100");

  p.Click(IDC_BIT0); // ignored while running
  p.Click(IDC_RESET);
  EXPECT_EQ(p.port.bytes.size(), n + 1);
}

TEST_F(PanelTest, ATimerEventOfAnyIdAndSingleStepWhileRunningEachMakeAStep) {
  p.Open();
  p.dlg.SendEvent({framework::Msg::Timer, 7});
  p.dlg.SendEvent({framework::Msg::Timer, STEP_TIMER_ID});
  EXPECT_EQ(p.port.bytes, (std::vector<std::uint8_t>{3, 6}));

  p.Interval()->setText("1000"); // no expiry within the test
  p.Press(IDC_RUN);
  ASSERT_TRUE(p.State().running);
  p.Press(IDC_SINGLE_STEP); // a step between two expiries, from entry 0 of the restarted run
  EXPECT_EQ(p.port.bytes, (std::vector<std::uint8_t>{3, 6, 3}));
}

TEST_F(PanelTest, RunTwiceRestartsTheSequenceAtEntryZero) {
  p.Open();
  p.Interval()->setText("10");
  p.Press(IDC_RUN);
  ASSERT_TRUE(p.WaitForBytes(2));
  const auto n = p.port.bytes.size();
  p.Press(IDC_RUN);
  ASSERT_TRUE(p.WaitForBytes(n + 2));
  EXPECT_EQ(p.port.bytes[n], 3);
  EXPECT_EQ(p.port.bytes[n + 1], 6);
}

TEST_F(PanelTest, StopKeepsThePatternAndTheIndex) {
  p.Open();
  p.Interval()->setText("10");
  p.Press(IDC_RUN);
  ASSERT_TRUE(p.WaitForBytes(3));
  p.Press(IDC_STOP);
  EXPECT_FALSE(p.State().running);
  const auto written = p.port.bytes;
  EXPECT_EQ(p.State().portByte, written.back());
  EXPECT_EQ(p.State().stepIndex, static_cast<int>(written.size() % 4));
  EXPECT_TRUE(p.StaysQuiet(10));

  p.Press(IDC_SINGLE_STEP); // goes on where the run stopped
  const std::uint8_t row[] = {3, 6, 12, 9};
  EXPECT_EQ(p.port.bytes.back(), row[written.size() % 4]);
}

TEST_F(PanelTest, RunWithAnIntervalThatFailsDoesNotStartOrRestart) {
  p.Open();
  for (const char* text : {"5", ""}) {
    SCOPED_TRACE(text);
    p.Interval()->setText(text);
    boxes.seen.clear();
    p.Press(IDC_RUN);
    EXPECT_EQ(boxes.seen.size(), 1u);
    EXPECT_FALSE(p.State().running);
    EXPECT_TRUE(p.StaysQuiet(55)); // the longest a wrong start could step at: the old 55 ms
  }
  p.Interval()->setText("10");
  p.Press(IDC_RUN);
  ASSERT_TRUE(p.WaitForBytes(1));
  p.Interval()->setText("5");
  // The message stays up until steps under it have taken the sequence to entry 1 or 2: a restart
  // would start it at entry 0 again, and a step or two more before the box is gone leaves it
  // off 0.
  boxes.keepOpenUntil = [&] { return p.State().stepIndex == 1 || p.State().stepIndex == 2; };
  p.Press(IDC_RUN); // no restart: the old timer goes on
  boxes.keepOpenUntil = nullptr;
  EXPECT_TRUE(p.State().running);
  EXPECT_NE(p.State().stepIndex, 0);
  EXPECT_TRUE(p.WaitForBytes(p.port.bytes.size() + 1));
}

TEST_F(PanelTest, SteppingGoesOnUnderAValidationMessage) {
  p.Open();
  p.Interval()->setText("10");
  p.Press(IDC_RUN);
  ASSERT_TRUE(p.WaitForBytes(1));
  p.Interval()->setText("5");
  const auto n = p.port.bytes.size();
  boxes.keepOpenUntil = [&] { return p.port.bytes.size() >= n + 3; };
  p.Press(IDC_STOP); // the save's message stays up for three steps
  EXPECT_GE(p.port.bytes.size(), n + 3);
  EXPECT_FALSE(p.State().running);
}

int OpenBoxes() {
  int open = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    open += qobject_cast<QMessageBox*>(w) && w->isVisible();
  return open;
}

// Steps go on under the box; a port that fails every other write once stacked a box on each.
TEST_F(PanelTest, AFlappingPortAt10MsLeavesOneBoxAndAWorkingPanel) {
  p.Open();
  const auto widgetsBefore = QApplication::allWidgets().size();
  p.port.SetPattern({true, false});
  p.Interval()->setText("10");
  int mostOpen = 0;
  boxes.keepOpenUntil = [&] {
    mostOpen = std::max(mostOpen, OpenBoxes());
    if (p.port.bytes.size() < 300) // three seconds of steps under the box
      return false;
    p.port.SetPattern({}); // the port recovers as the operator answers
    return true;
  };
  p.Press(IDC_RUN);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.seen.empty() && OpenBoxes() == 0; }, 30000));
  EXPECT_EQ(mostOpen, 1);
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0],
            (SeenBox{"Could not write to the parallel port: Input/output error. The coil lines "
                     "may not show the pattern on the panel.",
                     framework::AfxGetAppName(), QMessageBox::Warning}));

  // The panel works on: it stops, and a single step reaches the recovered port.
  p.Press(IDC_STOP);
  EXPECT_FALSE(p.State().running);
  const auto n = p.port.bytes.size();
  const std::uint8_t next = p.State().portByte;
  p.Press(IDC_SINGLE_STEP);
  ASSERT_EQ(p.port.bytes.size(), n + 1);
  EXPECT_NE(p.port.bytes.back(), next);
  EXPECT_EQ(boxes.seen.size(), 1u);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_LE(QApplication::allWidgets().size(), widgetsBefore); // nothing of the box is left
}

// While running, a failure soon after the last box closed is held back. However running stops,
// it is told then: not at some later write, and not never.
TEST_F(PanelTest, AFailureHeldBackWhileRunningIsToldWhenRunningStops) {
  struct Case {
    const char* name;
    std::function<void(Panel&)> stop;
    int result;
  } cases[] = {
      {"Stop Motor", [](Panel& p) { p.Press(IDC_STOP); }, IDCANCEL},
      {"Close", [](Panel& p) { p.Press(IDOK); }, IDOK},
      {"Esc", [](Panel& p) { p.Key(Qt::Key_Escape); }, IDCANCEL},
      {"the window's close button", [](Panel& p) { p.Window()->close(); }, IDCANCEL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModalBoxes& seen = boxes;
    seen.seen.clear();
    Panel panel;
    std::size_t told = 0;
    const int result = panel.RunModal([&] {
      panel.port.SetPattern({true, false});
      panel.Interval()->setText("10");
      panel.Press(IDC_RUN);
      ASSERT_TRUE(
          QTest::qWaitFor([&] { return seen.seen.size() == 1 && OpenBoxes() == 0; }, 10000));
      // A write that gets through and one that fails, well within the hold-off.
      ASSERT_TRUE(panel.WaitForBytes(panel.port.bytes.size() + 4));
      ASSERT_EQ(seen.seen.size(), 1u);
      c.stop(panel);
      told = seen.seen.size();
      if (!panel.dlg.Ended())
        panel.Key(Qt::Key_Escape); // stopped: nothing is held now, and Esc closes at once
    });
    EXPECT_EQ(told, 2u);
    EXPECT_EQ(seen.seen.size(), 2u);
    EXPECT_EQ(result, c.result);
    EXPECT_TRUE(panel.StaysQuiet(10));
  }
}

// Like every message, a failed write is on standard error too, on one line.
TEST_F(PanelTest, AFailedWriteIsAlsoOneLineOnStandardError) {
  p.Open();
  p.port.failing = true;
  ::testing::internal::CaptureStderr();
  p.Press(IDC_SINGLE_STEP);
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(boxes.seen.size(), 1u);
  // The offscreen platform adds lines of its own about the box.
  EXPECT_EQ(err.substr(0, err.find('\n') + 1),
            framework::AfxGetAppName().toStdString() +
                ": Could not write to the parallel port: No such device. The coil lines may "
                "not show the pattern on the panel.\n");
}

// A notice can name other processes: "<img src=p>" is shown as those characters.
TEST_F(PanelTest, ABoxShowsOutsideTextAsPlainText) {
  RecordingPort port;
  CMotorPanelDlg dlg(port, "Held open by: <img src=p> (pid 7), <b>x</b>.");
  // Once the notice is answered, the panel is closed.
  testing::WhenShown(
      [&]() -> QWidget* { return boxes.seen.empty() || OpenBoxes() ? nullptr : dlg.Window(); },
      [](QWidget* panel) { QTest::keyClick(panel, Qt::Key_Escape); });
  dlg.DoModal();
  ASSERT_FALSE(boxes.seen.empty());
  EXPECT_TRUE(boxes.seen[0].text.startsWith("Held open by: <img src=p> (pid 7), <b>x</b>."));
  EXPECT_EQ(boxes.seen[0].format, Qt::PlainText);
}

TEST_F(PanelTest, ARefusedTimerIsTold) {
#if defined(__SANITIZE_ADDRESS__)
  // With no descriptor left, the sanitizers' own probes of memory fail and report a bad vptr.
  GTEST_SKIP() << "runs in the plain build only";
#endif
  p.Open();
  auto* run = static_cast<QAbstractButton*>(p.Item(IDC_RUN));
  testing::NoFreeDescriptors none; // none left for a timer
  boxes.keepOpenUntil = [&] {
    none.Restore();
    return true;
  };
  run->click();
  none.Restore();
  EXPECT_EQ(boxes.seen,
            (std::vector<SeenBox>{{"Could not allocate a timer", "Error!", QMessageBox::NoIcon}}));
  EXPECT_FALSE(p.State().running);
}

TEST_F(PanelTest, EachWayOfClosingEndsWithItsResultAndSavesOnlyOnOK) {
  struct Case {
    const char* name;
    bool running;
    const char* typed; // the interval box's text when the panel is closed
    std::function<void(Panel&)> close;
    int result;
    int intervalAfter; // 250 when the panel was read, else what it ran with (or the default)
  } cases[] = {
      {"Close", false, "250", [](Panel& p) { p.Click(IDOK); }, IDOK, 250},
      {"Close while running stops and closes", true, "250", [](Panel& p) { p.Click(IDOK); }, IDOK,
       250},
      {"Enter in the interval box acts as Close", false, "250",
       [](Panel& p) {
         p.Interval()->setFocus();
         p.Key(Qt::Key_Return);
       },
       IDOK, 250},
      {"Esc closes without reading a bad interval", false, "5",
       [](Panel& p) { p.Key(Qt::Key_Escape); }, IDCANCEL, 55},
      {"Esc while running closes at once", true, "5", [](Panel& p) { p.Key(Qt::Key_Escape); },
       IDCANCEL, 100},
      {"the window's close button", false, "5", [](Panel& p) { p.Window()->close(); }, IDCANCEL,
       55},
      {"Close from the system menu, its low bits set", true, "5",
       [](Panel& p) {
         p.dlg.SendEvent({framework::Msg::SysCommand, framework::SC_CLOSE | 0x3});
       },
       IDCANCEL, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModalBoxes seen;
    Panel panel;
    const int result = panel.RunModal([&] {
      panel.Interval()->setText("100");
      if (c.running) {
        panel.Press(IDC_RUN);
        ASSERT_TRUE(panel.WaitForBytes(1));
      } else {
        panel.Press(IDC_SINGLE_STEP);
      }
      panel.Interval()->setText(c.typed);
      c.close(panel);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_TRUE(seen.seen.empty());
    EXPECT_EQ(panel.State().intervalMs, c.intervalAfter);
    EXPECT_EQ(panel.State().portByte, panel.port.bytes.back()); // the last pattern stays
    EXPECT_TRUE(panel.StaysQuiet(100));                         // a timer ended with the window
  }
}

TEST_F(PanelTest, CloseWithAnIntervalThatFailsStopsSteppingButStaysOpen) {
  p.Open();
  p.Interval()->setText("10");
  p.Press(IDC_RUN);
  ASSERT_TRUE(p.WaitForBytes(2));
  p.Interval()->setText("5");
  p.Press(IDOK);
  EXPECT_EQ(boxes.seen, std::vector<SeenBox>{Validation(kRangeMessage)});
  EXPECT_FALSE(p.dlg.Ended());
  EXPECT_TRUE(p.StaysQuiet(10));
  EXPECT_TRUE(p.State().running); // flagged running without a timer
  p.Press(IDC_BIT0);
  EXPECT_TRUE(p.StaysQuiet(10));

  p.Interval()->setText("10");
  p.Press(IDC_STOP); // and Stop brings it back
  p.Press(IDC_BIT0);
  EXPECT_EQ(p.State().portByte, p.port.bytes.back());
}

TEST_F(PanelTest, EnterOnAPushButtonClicksThatButton) {
  p.Open();
  p.Item(IDC_SINGLE_STEP)->setFocus();
  p.Key(Qt::Key_Return);
  EXPECT_EQ(p.port.bytes, std::vector<std::uint8_t>{3});
  EXPECT_FALSE(p.dlg.Ended());
}

// Chooses the last item of the popup menu once it is open.
// fromEnd 1 is the last item.
void ChooseMenuItemFromEnd(int fromEnd) {
  WhenShown([] { return QApplication::activePopupWidget(); },
            [fromEnd](QWidget* menu) {
              for (int i = 0; i < fromEnd; ++i)
                QTest::keyClick(menu, Qt::Key_Up); // the first wraps round to the last item
              QTest::keyClick(menu, Qt::Key_Return);
            });
}

// Waits for the About box, lets the script look at it, then presses its OK.
void AnswerAboutBox(std::function<void(QWidget*)> script) {
  WhenShown(
      [] {
        QWidget* modal = QApplication::activeModalWidget();
        return modal && modal->windowTitle() == "About Ravelin" ? modal : nullptr;
      },
      [script](QWidget* about) {
        script(about);
        for (auto* button : about->findChildren<QPushButton*>())
          if (button->text() == "OK")
            button->click();
      });
}

TEST_F(PanelTest, TheSystemMenuEndsWithAboutWhichOpensTheAboutBoxOverThePanel) {
  framework::CWinThread app; // the panel is the main window, the owner of parentless dialogs
  app.SetMainWnd(&p.dlg);
  p.Open();
  const auto& items = p.dlg.GetSystemMenu(false)->Items();
  ASSERT_GE(items.size(), 3u);
  EXPECT_TRUE(items[items.size() - 3].separator);
  EXPECT_EQ(items[items.size() - 2].text, "&About Ravelin...");
  EXPECT_EQ(items[items.size() - 2].id, IDM_ABOUT);
  EXPECT_EQ(items.back().text, "Show Mo&tor...");
  EXPECT_EQ(items.back().id, IDM_MOTOR_VIEW);

  // Off the screen's centre, so that a box centred on the screen instead would show.
  const QRect work = p.Window()->screen()->availableGeometry();
  p.Window()->move(work.topLeft() + QPoint(40, 30));
  p.Interval()->setText("10");
  p.Press(IDC_RUN);
  bool opened = false;
  AnswerAboutBox([&](QWidget* about) {
    opened = true;
    EXPECT_EQ(about->parentWidget(), p.Window()); // owned by the panel
    const auto n = p.port.bytes.size();
    EXPECT_TRUE(p.WaitForBytes(n + 3)); // stepping goes on under the About box
    QStringList texts;
    for (auto* w : about->findChildren<QWidget*>())
      if (auto* label = dynamic_cast<framework::StaticText*>(w))
        texts << label->Text();
    EXPECT_TRUE(texts.contains("Ravelin Version 1.0"));
    const QPoint offset = about->frameGeometry().center() - p.Window()->frameGeometry().center();
    const QSize margins = about->frameGeometry().size() - about->size();
    EXPECT_LE(std::abs(offset.x()), margins.width() + 1);
    EXPECT_LE(std::abs(offset.y()), margins.height() + 1);
    EXPECT_TRUE(work.contains(about->frameGeometry()));
  });
  ChooseMenuItemFromEnd(2);
  // A right click on the panel's free area, well away from every control.
  const QPoint free(p.Window()->width() - 5, p.Window()->height() - 5);
  QContextMenuEvent click(QContextMenuEvent::Mouse, free, p.Window()->mapToGlobal(free));
  QApplication::sendEvent(p.Window(), &click);
  EXPECT_TRUE(opened);

  // The system's own low four bits do not change the command.
  opened = false;
  AnswerAboutBox([&](QWidget*) { opened = true; });
  p.dlg.SendEvent({framework::Msg::SysCommand, IDM_ABOUT | 0x5});
  EXPECT_TRUE(opened);
}

TEST_F(PanelTest, TheWindowIconsAndTheDragIconAreTheApplicationIcon) {
  p.Open();
  const QIcon big = p.dlg.GetIcon(true);
  ASSERT_FALSE(big.isNull());
  EXPECT_EQ(p.dlg.GetIcon(false).cacheKey(), big.cacheKey());
  EXPECT_EQ(p.dlg.QueryDragIcon().cacheKey(), big.cacheKey());
  EXPECT_FALSE(p.Window()->windowIcon().isNull());
  // Every size a desktop asks for, each a real image of that size.
  for (int sizePx : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(sizePx);
    EXPECT_TRUE(big.availableSizes().contains(QSize(sizePx, sizePx)));
    EXPECT_EQ(big.pixmap(QSize(sizePx, sizePx), 1.0).size(), QSize(sizePx, sizePx));
  }
}

TEST_F(PanelTest, AltSpaceAndShiftF10OpenTheSystemMenu) {
  p.Open();
  for (auto mods : {Qt::AltModifier, Qt::ShiftModifier}) {
    bool popped = false;
    WhenShown([] { return QApplication::activePopupWidget(); },
              [&](QWidget* menu) {
                popped = true;
                QTest::keyClick(menu, Qt::Key_Escape);
              });
    p.Key(mods == Qt::AltModifier ? Qt::Key_Space : Qt::Key_F10, mods);
    EXPECT_TRUE(popped);
    EXPECT_FALSE(p.dlg.Ended());
  }
}

TEST_F(PanelTest, TabWalksTheTabStopsInTemplateOrder) {
  p.Open();
  const std::vector<int> order = {IDC_BIT0,     IDC_BIT1, IDC_BIT2, IDC_BIT3,        IDC_RESET,
                                  IDC_INTERVAL, IDC_RUN,  IDC_STOP, IDC_SINGLE_STEP, IDOK};
  std::vector<int> forward, backward;
  auto idOfFocus = [&] {
    for (int id : order)
      if (p.Item(id) == p.Focus())
        return id;
    return 0;
  };
  for (std::size_t i = 0; i < order.size(); ++i) {
    p.Key(Qt::Key_Tab);
    forward.push_back(idOfFocus());
  }
  EXPECT_EQ(forward, order);
  for (std::size_t i = 0; i < order.size(); ++i) {
    p.Key(Qt::Key_Tab, Qt::ShiftModifier);
    backward.push_back(idOfFocus());
  }
  std::vector<int> reversed(order.rbegin() + 1, order.rend());
  reversed.push_back(IDOK);
  EXPECT_EQ(backward, reversed);
}

TEST_F(PanelTest, ArrowsMoveWithinTheGroups) {
  p.Open();
  struct Case {
    const char* name;
    int from;
    int key;
    int to;
  } cases[] = {
      {"Close right to bit 0", IDOK, Qt::Key_Right, IDC_BIT0},
      {"Close left wraps to Reset", IDOK, Qt::Key_Left, IDC_RESET},
      {"Reset down wraps to Close", IDC_RESET, Qt::Key_Down, IDOK},
      {"Run left to the interval box", IDC_RUN, Qt::Key_Left, IDC_INTERVAL},
      {"Run right to Stop", IDC_RUN, Qt::Key_Right, IDC_STOP},
      {"Half Step up wraps to Stop", IDC_HALF_STEP, Qt::Key_Up, IDC_STOP},
      {"Single Step down wraps to Forward", IDC_SINGLE_STEP, Qt::Key_Down, IDC_FORWARD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    p.Item(c.from)->setFocus();
    p.Key(c.key);
    EXPECT_EQ(p.Focus(), p.Item(c.to));
  }
  EXPECT_TRUE(p.port.bytes.empty());
  EXPECT_EQ(p.State().stepMode, kFullStep); // Forward was already checked: no click
}

TEST_F(PanelTest, AnArrowOntoAnAutoRadioButtonChecksAndClicksIt) {
  p.Open();
  p.Item(IDC_STOP)->setFocus();
  p.Key(Qt::Key_Down); // wraps to Half Step
  EXPECT_EQ(p.Focus(), p.Item(IDC_HALF_STEP));
  EXPECT_TRUE(p.Radio(IDC_HALF_STEP)->isChecked());
  EXPECT_FALSE(p.Radio(IDC_FULL_STEP)->isChecked());
  EXPECT_EQ(p.State().stepMode, kHalfStep); // the click saved it

  p.Item(IDC_FORWARD)->setFocus();
  p.Key(Qt::Key_Right);
  EXPECT_EQ(p.State().direction, kReverse);

  p.Interval()->setFocus();
  p.Interval()->setCursorPosition(1);
  p.Key(Qt::Key_Left); // the edit box keeps its arrows
  EXPECT_EQ(p.Focus(), p.Interval());
  EXPECT_EQ(p.Interval()->cursorPosition(), 0);
}

TEST_F(PanelTest, EveryKeyInEveryControlIsSafe) {
  // Menus that a key opens are closed again at once.
  QTimer popups;
  popups.setInterval(1);
  QObject::connect(&popups, &QTimer::timeout, [] {
    if (QWidget* popup = QApplication::activePopupWidget())
      popup->close();
  });
  popups.start();

  std::vector<int> keys;
  for (int key = 0x20; key <= 0x7e; ++key)
    keys.push_back(key);
  for (int key = Qt::Key_Escape; key <= Qt::Key_Direction_R; ++key)
    keys.push_back(key);
  const int controls[] = {IDOK,      IDC_BIT0,      IDC_BIT1,      IDC_BIT2,       IDC_BIT3,
                          IDC_RESET, IDC_HALF_STEP, IDC_FULL_STEP, IDC_INTERVAL,   IDC_RUN,
                          IDC_STOP,  IDC_FORWARD,   IDC_REVERSE,   IDC_SINGLE_STEP};
  p.Open();
  int reopened = 0;
  for (int id : controls) {
    for (int key : keys) {
      if (p.dlg.Ended()) { // Esc, Enter and Close end the panel: it is opened again
        p.dlg.DestroyWindow();
        p.Open();
        ++reopened;
      }
      p.Item(id)->setFocus();
      // Sent as the window system would, with the text a printable key carries.
      const QString text = key < 0x7f ? QString(QChar(key)) : QString();
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
      QApplication::sendEvent(p.Item(id), &press);
      QApplication::sendEvent(p.Item(id), &release);
    }
  }
  EXPECT_GT(reopened, 0);
  const std::vector<QString> known = {kIntegerMessage, kRangeMessage, "Could not allocate a timer"};
  for (const auto& box : boxes.seen)
    EXPECT_NE(std::find(known.begin(), known.end(), box.text), known.end())
        << box.text.toStdString();
  for (std::uint8_t byte : p.port.bytes.Copy())
    EXPECT_EQ(byte & 0xF0, 0);
}

TEST(IconOriginTest, CentresTheIconRoundingTowardZero) {
  EXPECT_EQ(IconOrigin({100, 50}, {32, 32}), QPoint(34, 9));
  EXPECT_EQ(IconOrigin({101, 51}, {32, 32}), QPoint(35, 10));
  EXPECT_EQ(IconOrigin({10, 4}, {32, 32}), QPoint(-10, -13)); // -21/2 and -27/2
}

} // namespace
} // namespace ravelin
