// What a screen reader learns of the panel and the About box, asked in-process through
// QAccessible as the AT-SPI bridge asks.
#include "panel/AboutBoxDlg.h"
#include "panel/MotorPanelDlg.h"

#include "DriveFakes.h"
#include "ModalBoxes.h"

#include "framework/Accessibility.h"
#include "framework/Controls.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QSet>
#include <QTest>

#include <vector>

namespace ravelin {
namespace {

using namespace res;
using framework::IDOK;
using framework::kNoId;

// A control by its id, or by its text when it has none.
struct Where {
  int id;
  const char* text = "";
};

std::ostream& operator<<(std::ostream& out, const Where& w) {
  return w.id != kNoId ? out << "control " << w.id : out << "\"" << w.text << "\"";
}

QWidget* Find(const framework::CDialog& dlg, Where where) {
  if (where.id != kNoId)
    return dlg.GetDlgItem(where.id);
  const QString text = QString::fromUtf8(where.text);
  for (auto* w : dlg.Window()->findChildren<QWidget*>()) {
    if (auto* label = dynamic_cast<framework::StaticText*>(w); label && label->Text() == text)
      return w;
    if (auto* box = qobject_cast<QGroupBox*>(w); box && box->title() == text)
      return w;
  }
  return nullptr;
}

QAccessibleInterface* Interface(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

struct Seen {
  QAccessible::Role role;
  QString name;
  QString value;
  QString description;
};

Seen SeenOf(QAccessibleInterface* iface) {
  return {iface->role(), iface->text(QAccessible::Name), iface->text(QAccessible::Value),
          iface->text(QAccessible::Description)};
}

// What a row expects; the description is checked against the tool tip instead.
struct Expected {
  QAccessible::Role role;
  QString name;
  QString value;
};

struct ControlRow {
  Where where;
  Expected seen;
};

using enum QAccessible::Role;

const std::vector<ControlRow> kPanelRows = {
    {{IDOK}, {Button, "Close", ""}},
    {{IDC_BIT0}, {Button, "0", ""}},
    {{IDC_BIT1}, {Button, "1", ""}},
    {{IDC_BIT2}, {Button, "2", ""}},
    {{IDC_BIT3}, {Button, "3", ""}},
    {{IDC_RESET}, {Button, "Reset", ""}},
    {{IDC_HALF_STEP}, {RadioButton, "Half Step", ""}},
    {{IDC_FULL_STEP}, {RadioButton, "Full Step", ""}},
    {{IDC_INTERVAL}, {EditableText, "Timer Interval (ms):", "55"}},
    {{IDC_RUN}, {Button, "Run Motor", ""}},
    {{IDC_STOP}, {Button, "Stop Motor", ""}},
    {{IDC_PORT_BITS}, {StaticText, "Port Bits:", "0 0 0 0"}},
    {{kNoId, "Port Bits:"}, {StaticText, "Port Bits:", ""}},
    {{kNoId, "Manual Port Control"}, {Grouping, "Manual Port Control", ""}},
    {{kNoId, "Automatic Control"}, {Grouping, "Automatic Control", ""}},
    {{kNoId, "Timer Interval (ms):"}, {StaticText, "Timer Interval (ms):", ""}},
    {{IDC_FORWARD}, {RadioButton, "Forward", ""}},
    {{IDC_REVERSE}, {RadioButton, "Reverse", ""}},
    {{IDC_SINGLE_STEP}, {Button, "Single Step", ""}},
};

const std::vector<ControlRow> kAboutRows = {
    {{kNoId, "Ravelin Version 1.0"}, {StaticText, "Ravelin Version 1.0", ""}},
    {{kNoId, "Copyright (C) 2026 Ravelin"}, {StaticText, "Copyright (C) 2026 Ravelin", ""}},
    {{IDOK}, {Button, "OK", ""}},
};

// Its role, name and value as the row says; a control that acts says what it does, in the same
// words as its tool tip (the texts themselves, and their translations, are res/'s).
void ExpectSeen(QWidget* control, const ControlRow& row) {
  const Seen seen = SeenOf(Interface(control));
  EXPECT_EQ(seen.role, row.seen.role) << row.where;
  EXPECT_EQ(seen.name, row.seen.name) << row.where;
  EXPECT_EQ(seen.value, row.seen.value) << row.where;
  const bool acts = seen.role == Button || seen.role == RadioButton || seen.role == EditableText;
  if (acts) {
    EXPECT_FALSE(seen.description.isEmpty()) << row.where;
  }
  EXPECT_EQ(control->toolTip(), seen.description) << row.where;
}

// With accessibility asked for before any window is built, as under
// QT_LINUX_ACCESSIBILITY_ALWAYS_ON, so that no interface is made early.
class AccessibilityTest : public ::testing::Test {
protected:
  void SetUp() override {
    QAccessible::setActive(true);
    ASSERT_TRUE(dlg.Create());
  }
  void TearDown() override {
    dlg.DestroyWindow();
    QAccessible::setActive(false);
  }
  QWidget* Item(int id) const { return dlg.GetDlgItem(id); }
  QAccessible::State StateOf(int id) const { return Interface(Item(id))->state(); }

  testing::ModalBoxes boxes;
  testing::RecordingPort port;
  CMotorPanelDlg dlg{port};
};

TEST_F(AccessibilityTest, EachControlOfThePanelHasItsRoleNameValueAndDescription) {
  const Seen window = SeenOf(Interface(dlg.Window()));
  EXPECT_EQ(window.role, Dialog);
  EXPECT_EQ(window.name, "Stepper Motor Drive Controller");
  for (const ControlRow& row : kPanelRows) {
    QWidget* control = Find(dlg, row.where);
    ASSERT_TRUE(control) << row.where;
    ExpectSeen(control, row);
  }
  // No two controls that act say the same: each tells what that one does.
  QStringList described;
  for (const ControlRow& row : kPanelRows)
    if (const QString d = SeenOf(Interface(Find(dlg, row.where))).description; !d.isEmpty())
      described << d;
  EXPECT_EQ(described.size(), QSet<QString>(described.begin(), described.end()).size());
  // Nothing the panel shows is left out of the tree.
  EXPECT_EQ(Interface(dlg.Window())->childCount(), static_cast<int>(kPanelRows.size()));
}

TEST_F(AccessibilityTest, EachControlOfTheAboutBoxHasItsRoleAndName) {
  CAboutBoxDlg about;
  ASSERT_TRUE(about.Create());
  EXPECT_EQ(SeenOf(Interface(about.Window())).name, "About Ravelin");
  for (const ControlRow& row : kAboutRows) {
    QWidget* control = Find(about, row.where);
    ASSERT_TRUE(control) << row.where;
    ExpectSeen(control, row);
  }
}

TEST_F(AccessibilityTest, RadioButtonsReportTheirCheckWithinTheirOwnGroup) {
  struct Case {
    int pressed;
    std::vector<std::pair<int, bool>> checked;
  };
  const std::vector<Case> cases = {
      {IDC_HALF_STEP,
       {{IDC_HALF_STEP, true}, {IDC_FULL_STEP, false}, {IDC_FORWARD, true}, {IDC_REVERSE, false}}},
      {IDC_REVERSE,
       {{IDC_HALF_STEP, true}, {IDC_FULL_STEP, false}, {IDC_FORWARD, false}, {IDC_REVERSE, true}}},
      {IDC_FULL_STEP,
       {{IDC_HALF_STEP, false}, {IDC_FULL_STEP, true}, {IDC_FORWARD, false}, {IDC_REVERSE, true}}},
  };
  for (const Case& c : cases) {
    // Pressed as assistive technology presses it: the panel hears a click.
    QAccessibleInterface* radio = Interface(Item(c.pressed));
    ASSERT_TRUE(radio->actionInterface());
    ASSERT_TRUE(radio->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    radio->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    for (auto [id, checked] : c.checked) {
      EXPECT_TRUE(StateOf(id).checkable) << id;
      EXPECT_EQ(StateOf(id).checked, checked) << "after pressing " << c.pressed << ", radio " << id;
    }
  }
  EXPECT_EQ(dlg.GetDrive().State().stepMode, kFullStep);
  EXPECT_EQ(dlg.GetDrive().State().direction, kReverse);
}

TEST_F(AccessibilityTest, TheBitDisplayIsNamedByItsLabelAndReadsWhatItShows) {
  QWidget* display = Item(IDC_PORT_BITS);
  QWidget* label = Find(dlg, {kNoId, "Port Bits:"});
  const auto labels = Interface(display)->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0].first->object(), label);
  const auto labelled = Interface(label)->relations(QAccessible::Labelled);
  ASSERT_EQ(labelled.size(), 1);
  EXPECT_EQ(labelled[0].first->object(), display);

  // The news itself goes out only while a bridge listens (not offscreen): tests/e2e hears it.
  static_cast<QAbstractButton*>(Item(IDC_BIT0))->click();
  QAccessibleTextInterface* text = Interface(display)->textInterface();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(0, text->characterCount()), "0 0 0 1");
  EXPECT_EQ(Interface(display)->text(QAccessible::Value), "0 0 0 1");
  EXPECT_EQ(Interface(display)->text(QAccessible::Name), "Port Bits:");
}

// The notification a window holds for assistive technology, as the bridge reads it.
QAccessibleInterface* NotificationOf(QWidget* window) {
  for (QObject* child : window->children())
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(child);
        iface && iface->role() == QAccessible::Notification)
      return iface;
  return nullptr;
}

// Offscreen no bridge listens, so the notification is read here, not heard: tests/e2e has
// Orca speak it.
TEST_F(AccessibilityTest, EachNewPatternIsToldAsANotificationAtMostOnceASecond) {
  auto press = [&](int id) { static_cast<QAbstractButton*>(Item(id))->click(); };
  press(IDC_SINGLE_STEP);
  QAccessibleInterface* notice = NotificationOf(dlg.Window());
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->text(QAccessible::Name), "Port Bits: 0 0 1 1");
  // Beside the window, not in it: a screen reader would read out the caption first.
  EXPECT_EQ(notice->parent()->role(), Application);

  // Within the second the patterns are merged (no event loop runs between these presses), and
  // the last one is told when the second ends.
  press(IDC_BIT0);
  press(IDC_RESET);
  EXPECT_EQ(notice->text(QAccessible::Name), "Port Bits: 0 0 1 1");
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return notice->text(QAccessible::Name) == "Port Bits: 0 0 0 0"; }, 5000));
}

TEST(AccessibleRadioButton, IsNamedByItsTextWithoutTheMnemonicMark) {
  framework::InstallAccessibleFactory(); // as a dialog does before it makes its controls
  QWidget parent;
  struct Case {
    const char* text;
    const char* name;
  };
  for (const Case& c : {Case{"Half &Step", "Half Step"}, Case{"Fish && Chips", "Fish & Chips"}}) {
    framework::AutoRadioButton radio(c.text, &parent, [] {});
    EXPECT_EQ(Interface(&radio)->role(), QAccessible::RadioButton) << c.text;
    EXPECT_EQ(Interface(&radio)->text(QAccessible::Name), c.name) << c.text;
  }
}

} // namespace
} // namespace ravelin
