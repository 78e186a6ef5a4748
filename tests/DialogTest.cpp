/*
 * Builds real dialogs from a small template and drives them with keys, clicks, timers and modal
 * runs, checking what ends up in the controls, the fields and the focus. CDialog finds its
 * template by number, so the fixture installs TestResources as the resource module for each test
 * and puts the former one back afterwards. TestDialog moves its fields to and from the controls in
 * DoDataExchange and notes commands and timer events in OnEvent. Create builds the window and runs
 * the first load; after that UpdateData(true) saves and UpdateData(false) loads. The message boxes
 * of failed saves are noted by ModalBoxes.
 */
#include "framework/Dialog.h"

#include "framework/AppNames.h"
#include "framework/Controls.h"
#include "framework/DataExchange.h"
#include "framework/Resources.h"

#include "DialogGeometry.h"
#include "ModalBoxes.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <type_traits>

#include <unistd.h>

namespace framework {
namespace {

using ravelin::testing::ExpectedPixels;
using ravelin::testing::ModalBoxes;
using ravelin::testing::SeenBox;

constexpr int kTestTemplate = 900;
// kGo is the lowest of these ids and lies above IDOK and IDCANCEL; TestDialog::OnEvent relies on
// that to tell its own controls from the standard buttons.
constexpr unsigned kGo = 10, kA1 = 11, kA2 = 12, kEdit = 13, kApply = 14, kB1 = 15, kB2 = 16,
                   kLabel = 17;

// Two radio groups, the first of which runs on over an edit box and a button, as group
// styles make it.
using enum ControlStyle;

// The order is part of the tests: it is the tab order, and a group runs from a control with Group
// up to the next one. That makes the groups OK and Go, then A1 to Apply, then B1 and B2, which the
// Group style of the label ends. The first test also takes kControls[4] for the edit box, so an
// entry put in before it would break that check.
constexpr ControlTemplate kControls[] = {
    {IDOK, ControlKind::PushButton, "OK", {100, 5, 40, 14}, Visible | DefPushButton | TabStop},
    {kGo, ControlKind::PushButton, "Go", {10, 5, 40, 14}, Visible | TabStop},
    {kA1, ControlKind::AutoRadioButton, "A1", {10, 25, 30, 10}, Visible | Group},
    {kA2, ControlKind::AutoRadioButton, "A2", {45, 25, 30, 10}, Visible},
    {kEdit, ControlKind::Edit, "", {10, 40, 40, 14}, Visible | Border | TabStop | Number},
    {kApply, ControlKind::PushButton, "Apply", {55, 40, 40, 14}, Visible | TabStop},
    {kB1, ControlKind::AutoRadioButton, "B1", {10, 60, 30, 10}, Visible | Group},
    {kB2, ControlKind::AutoRadioButton, "B2", {45, 60, 30, 10}, Visible},
    {kLabel, ControlKind::StaticText, "Label", {100, 60, 40, 8}, Visible | Group},
    {kNoId, ControlKind::GroupBox, "Box", {5, 20, 90, 55}, Visible},
};
constexpr DialogTemplate kTemplate{
    kTestTemplate, DialogStyle::SysMenu, {0, 0, 150, 80}, "Test", "MS Sans Serif", 8, kControls};

// A control's style and a dialog's do not mix: neither combines with nor goes into the other.
template <class A, class B>
concept Combinable = requires(A a, B b) {
  // A missing operator inside a requires-expression makes the concept false instead of stopping
  // the compilation, but only because the operands depend on template parameters.
  a | b;
};
static_assert(Combinable<ControlStyle, ControlStyle> && Combinable<DialogStyle, DialogStyle>);
static_assert(!Combinable<ControlStyle, DialogStyle> && !Combinable<ControlStyles, DialogStyle>);
static_assert(!Combinable<DialogStyles, ControlStyle>);
// The operators are not enough: an implicit conversion would still let a control's style be put
// where a dialog's is expected.
static_assert(!std::is_convertible_v<ControlStyle, DialogStyles>);
static_assert(!std::is_convertible_v<ControlStyles, DialogStyles>);
static_assert(!std::is_convertible_v<DialogStyles, ControlStyles>);

// A dialog of its own: an integer of 1 to 100 in the edit box and a choice in each group,
// counting what reaches it.
class TestDialog final : public CDialog {
public:
  explicit TestDialog(CDialog* parent = nullptr) : CDialog(kTestTemplate, parent) {}
  // The starting values make the first load visible: "50" in the edit box, A1 checked (index 0)
  // and B2 checked (index 1).
  int number = 50;
  int a = 0;
  int b = 1;
  std::string label = "Label";
  int timerEvents = 0;
  std::vector<unsigned> clicks;

protected:
  // A save runs these lines in order and stops at the first that fails, so a bad number leaves a,
  // label and b as they were. DDX_Text stores the number before DDV_MinMaxInt checks it: typing
  // 500 fails the range, yet number is 500 afterwards.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, kEdit, number);
    DDV_MinMaxInt(pDX, number, 1, 100);
    DDX_Radio(pDX, kA1, a);
    DDX_Text(pDX, kLabel, label);
    DDX_Radio(pDX, kB1, b);
  }
  // False leaves an event to the dialog's own handling. IDOK and IDCANCEL have to take that way,
  // or the buttons would be counted here and no longer end the dialog.
  bool OnEvent(Event& e) override {
    if (e.msg == Msg::Timer)
      ++timerEvents;
    else if (e.msg == Msg::Command && e.id >= kGo)
      clicks.push_back(e.id);
    else
      return false;
    return true;
  }
};

class TestResources final : public ResourceModule {
public:
  // Null for any other id is what the test of a missing template depends on.
  const DialogTemplate* FindTemplate(int id) const override {
    return id == kTestTemplate ? &kTemplate : nullptr;
  }
  QIcon LoadIcon(int) const override { return {}; }
  QString LoadString(int) const override { return {}; }
};

class DialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    previous_ = &AfxGetResourceModule();
    AfxSetResourceModule(&resources_);
  }
  // The installed module is a member of the fixture and dies with it, so the former one has to be
  // back before that.
  void TearDown() override { AfxSetResourceModule(previous_); }

  // The dialog on screen (offscreen) and active, so that keys and the focus behave.
  void Open() {
    // A failed ASSERT returns from the function it stands in, which is why Open returns void.
    ASSERT_TRUE(dialog.Create());
    dialog.Window()->show();
    dialog.Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.Window()));
  }
  QWidget* Item(unsigned id) const { return dialog.GetDlgItem(id); }
  QRadioButton* Radio(unsigned id) const { return dialog.Item<QRadioButton>(id); }
  QLineEdit* Edit() const { return dialog.Item<QLineEdit>(kEdit); }
  // Asks the window for its focus widget, not the application, so the answer does not depend on
  // which window is active.
  QWidget* Focus() const { return dialog.Window()->focusWidget(); }
  // Looks the focus up anew for each key, so a row of Tabs walks on from wherever the last one
  // led.
  void Key(int key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(Focus(), Qt::Key(key), mods);
  }
  // Gives 0 when the focus is on nothing that came from the template.
  unsigned IdOfFocus() const {
    for (const Control& c : dialog.Controls().All())
      if (c.widget == Focus())
        return c.tmpl->id;
    return 0;
  }

  TestResources resources_;
  const ResourceModule* previous_ = nullptr;
  ModalBoxes boxes;
  // Only the object exists at first. Its window comes with Create, which a test calls itself or
  // through Open.
  TestDialog dialog;
};

TEST_F(DialogTest, BuildsItsWindowAndControlsFromTheTemplate) {
  ASSERT_TRUE(dialog.Create());
  const QFont font = dialog.Window()->font();
  EXPECT_EQ(dialog.Window()->size(), ExpectedPixels(kTemplate.rect, font).size());
  EXPECT_EQ(Item(kEdit)->geometry(), ExpectedPixels(kControls[4].rect, font));
  EXPECT_EQ(dialog.Window()->windowTitle(), "Test");
  EXPECT_TRUE(dialog.Item<QPushButton>(IDOK)->isDefault());
  // Qt makes auto-exclusive radio buttons under one parent a single group. All four share the
  // window as parent, so checking B2 would then clear A1; keeping the groups apart is left to the
  // dialog.
  EXPECT_FALSE(Radio(kA1)->autoExclusive());
  // The first load has run: the fields are in the controls.
  EXPECT_EQ(Edit()->text(), "50");
  EXPECT_TRUE(Radio(kA1)->isChecked());
  EXPECT_TRUE(Radio(kB2)->isChecked());
  EXPECT_EQ(dialog.GetDlgItem(999), nullptr);
}

// The group box comes last in the template and its rectangle covers the radio buttons, so it could
// lie on top of them. childAt finds the widget a real click would reach, and the click goes to
// that one.
TEST_F(DialogTest, AGroupBoxNeverTakesTheClicksOfTheControlsInIt) {
  Open();
  const QPoint centre = Item(kA2)->geometry().center();
  QWidget* under = dialog.Window()->childAt(centre);
  EXPECT_EQ(under, Item(kA2));
  QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(dialog.Window(), centre));
  EXPECT_EQ(dialog.clicks, std::vector<unsigned>{kA2});
  EXPECT_TRUE(Radio(kA2)->isChecked());
  EXPECT_FALSE(Radio(kA1)->isChecked());
  EXPECT_TRUE(Radio(kB2)->isChecked()); // the other group is left alone
}

// The radio buttons have no TabStop and are passed over. That leaves OK, Go, the edit box and
// Apply, so four steps either way end on OK again.
TEST_F(DialogTest, TabWalksTheTabStopsInTemplateOrderBothWays) {
  Open();
  EXPECT_EQ(IdOfFocus(), IDOK); // the first tab stop
  std::vector<unsigned> forward, backward;
  for (int i = 0; i < 4; ++i) {
    Key(Qt::Key_Tab);
    forward.push_back(IdOfFocus());
  }
  for (int i = 0; i < 4; ++i) {
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    backward.push_back(IdOfFocus());
  }
  EXPECT_EQ(forward, (std::vector<unsigned>{kGo, kEdit, kApply, IDOK}));
  EXPECT_EQ(backward, (std::vector<unsigned>{kApply, kEdit, kGo, IDOK}));
}

// An arrow moves inside the group and wraps at its ends, also across controls that are not radio
// buttons: Right from Apply, the last of its group, leads to A1. A radio already checked gets the
// focus without another click.
TEST_F(DialogTest, ArrowsMoveWithinAGroupAndCheckTheRadioArrivedAt) {
  Open();
  struct Case {
    const char* name;
    unsigned from;
    int key;
    unsigned to;
    std::vector<unsigned> clicks; // an unchecked radio arrived at is clicked
  } cases[] = {
      {"OK right to Go", IDOK, Qt::Key_Right, kGo, {}},
      {"Go down wraps to OK", kGo, Qt::Key_Down, IDOK, {}},
      {"Apply right wraps to A1, already checked", kApply, Qt::Key_Right, kA1, {}},
      {"A1 right to A2, clicked", kA1, Qt::Key_Right, kA2, {kA2}},
      {"A1 left wraps to Apply", kA1, Qt::Key_Left, kApply, {}},
      {"B2 down wraps to B1, clicked", kB2, Qt::Key_Down, kB1, {kB1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with A1 and B2 checked. These clicks are recorded as well, so the list is
    // emptied before the key is sent.
    Radio(kA1)->click();
    Radio(kB2)->click();
    dialog.clicks.clear();
    Item(c.from)->setFocus();
    Key(c.key);
    EXPECT_EQ(IdOfFocus(), c.to);
    EXPECT_EQ(dialog.clicks, c.clicks);
    if (auto* radio = qobject_cast<QRadioButton*>(Item(c.to))) {
      EXPECT_TRUE(radio->isChecked());
    }
  }
  Edit()->setFocus();
  Edit()->setCursorPosition(1);
  Key(Qt::Key_Left); // the edit box keeps its arrows
  EXPECT_EQ(IdOfFocus(), kEdit);
  EXPECT_EQ(Edit()->cursorPosition(), 0);
}

TEST_F(DialogTest, EnterAndEscGoToTheRightButtonOrCommand) {
  struct Case {
    const char* name;
    unsigned focus;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    std::vector<unsigned> clicks;
    int result; // -1 while still open
  } cases[] = {
      {"Enter on another button clicks it", kGo, Qt::Key_Return, {}, {kGo}, -1},
      {"Enter in the edit box is the default button", kEdit, Qt::Key_Return, {}, {}, IDOK},
      {"Enter on a radio button is the default button", kA1, Qt::Key_Enter, {}, {}, IDOK},
      {"Esc cancels", kGo, Qt::Key_Escape, {}, {}, IDCANCEL},
      {"Ctrl+Enter is not the dialog's", kEdit, Qt::Key_Return, Qt::ControlModifier, {}, -1},
      {"Shift+Esc is not the dialog's", kGo, Qt::Key_Escape, Qt::ShiftModifier, {}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A dialog of its own for each case, because several of the keys end it.
    TestDialog d;
    ASSERT_TRUE(d.Create());
    d.Window()->show();
    d.GetDlgItem(c.focus)->setFocus();
    QTest::keyClick(d.GetDlgItem(c.focus), c.key, c.mods);
    EXPECT_EQ(d.clicks, c.clicks);
    // The result is read only once the dialog has ended. OK and Cancel show up here and not in
    // clicks, which takes ids from kGo up.
    EXPECT_EQ(d.Ended() ? d.Result() : -1, c.result);
  }
}

// setChecked can check both radios at once, since Qt does not exclude one for the other. The index
// counts radio buttons only, so 2 is already outside the first group, although the edit box and
// Apply belong to it as well.
TEST_F(DialogTest, ARadioSaveTakesTheLastCheckedAndALoadChecksOneOrNone) {
  Open();
  struct Case {
    const char* name;
    bool a1, a2;
    int saved;
  } saves[] = {
      {"none checked", false, false, -1},
      {"the first", true, false, 0},
      {"the second", false, true, 1},
      {"both: the last checked wins", true, true, 1},
  };
  for (const auto& c : saves) {
    SCOPED_TRACE(c.name);
    Radio(kA1)->setChecked(c.a1);
    Radio(kA2)->setChecked(c.a2);
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.a, c.saved);
  }
  for (int value : {0, 1, 2, -1}) {
    SCOPED_TRACE(value);
    dialog.a = value;
    dialog.UpdateData(false);
    EXPECT_EQ(Radio(kA1)->isChecked(), value == 0);
    EXPECT_EQ(Radio(kA2)->isChecked(), value == 1); // outside the group: both cleared
  }
}

TEST_F(DialogTest, ALoadLeavesAnUnchangedTextAndItsSelectionAlone) {
  Open();
  Edit()->setFocus();
  Edit()->setSelection(0, 1); // "5" of "50", half typed over
  // QLineEdit::setText drops the selection even when the text is the same, so the load has to
  // compare first and leave the box alone.
  dialog.UpdateData(false);
  EXPECT_EQ(Edit()->selectedText(), "5");

  dialog.number = 75;
  dialog.UpdateData(false);
  EXPECT_EQ(Edit()->text(), "75");
  EXPECT_FALSE(Edit()->hasSelectedText());
}

// The fields have not changed since the last load, so comparing them with what was loaded then
// would not be enough: the load has to notice that the controls were changed.
TEST_F(DialogTest, ALoadOfTheSameValuesPutsBackWhatWasChangedByHandSinceTheLastOne) {
  Open();
  dialog.UpdateData(false);
  // A load leaves out a control that nothing touched since its last load: each of these is one.
  Edit()->setText("7");
  // setChecked sends no click, so the dialog gets no command that would tell it of this change.
  Radio(kA2)->setChecked(true);
  Radio(kA1)->setChecked(false);
  SetWindowText(Item(kLabel), "changed");
  dialog.UpdateData(false);
  EXPECT_EQ(Edit()->text(), "50");
  EXPECT_TRUE(Radio(kA1)->isChecked());
  EXPECT_FALSE(Radio(kA2)->isChecked());
  EXPECT_EQ(GetWindowText(Item(kLabel)), "Label");
}

// The two texts fail at different steps. "abc" fails in DDX_Text and leaves number at 50; "500" is
// stored and then fails the range check. Both stop before the radio group and the label are saved.
TEST_F(DialogTest, ASaveStopsAtItsFirstFailureAndThenSelectsTheEditBox) {
  Open();
  const QString caption = AfxGetAppName();
  struct Case {
    const char* text;
    QString message;
    int number; // the field afterwards
  } cases[] = {
      {"abc", "Please enter an integer.", 50},
      {"500", "Please enter an integer between 1 and 100.", 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    dialog.number = 50;
    dialog.label = "stale";
    Radio(kA2)->click(); // a choice that the failed save must not reach
    boxes.seen.clear();
    Item(kGo)->setFocus();
    Edit()->setText(c.text);
    QWidget* focusUnderTheBox = nullptr;
    // Called while the message box is up, which makes it the place to look at the focus at that
    // moment; true lets the box close.
    boxes.keepOpenUntil = [&] {
      focusUnderTheBox = Focus();
      return true;
    };
    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_EQ(boxes.seen, (std::vector<SeenBox>{{c.message, caption, QMessageBox::Warning}}));
    EXPECT_EQ(dialog.number, c.number);
    EXPECT_EQ(dialog.a, 0);
    EXPECT_EQ(dialog.label, "stale");
    EXPECT_EQ(focusUnderTheBox, Item(kGo)); // the box comes first, the focus after it
    EXPECT_EQ(Focus(), Edit());
    EXPECT_EQ(Edit()->selectedText(), c.text);
  }
  // The function holds a reference to a variable of the loop body that is gone by now, so it must
  // not be called again.
  boxes.keepOpenUntil = nullptr;
  Edit()->setText("20");
  EXPECT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.a, 1);
  EXPECT_EQ(dialog.label, "Label");
}

// The message box runs an event loop, in which the failed control may be deleted. The save must
// find that out before it sets the focus, which then stays on Go.
TEST_F(DialogTest, AControlThatGoesUnderTheSavesMessageIsNotFocusedAfterIt) {
  Open();
  Edit()->setText("abc");
  Item(kGo)->setFocus();
  boxes.keepOpenUntil = [&] {
    delete Edit();
    return true;
  };
  EXPECT_FALSE(dialog.UpdateData(true));
  EXPECT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(Focus(), Item(kGo));
}

// The Number style filters typed keys only. A paste can still bring in blanks, signs and letters,
// so the check at save is needed for such a box too.
TEST_F(DialogTest, ANumberOnlyBoxRefusesTypedNonDigitsButTakesAnyPaste) {
  Open();
  Edit()->clear();
  Edit()->setFocus();
  QTest::keyClicks(Edit(), "a1-b2 +.x");
  EXPECT_EQ(Edit()->text(), "12");
  QGuiApplication::clipboard()->setText(" -3ab");
  QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Edit()->text(), "12 -3ab");
}

TEST_F(DialogTest, ExpiriesMissedWhileBusyArriveAsOneEvent) {
  ASSERT_TRUE(dialog.Create());
  ASSERT_EQ(dialog.SetTimer(7, 10), 7u);
  ::usleep(120'000); // a dozen periods go by with the thread held up
  QCoreApplication::processEvents();
  // One event, not twelve: time lost while the thread was held up does not build a backlog. The
  // wait after it shows that the timer runs on.
  EXPECT_EQ(dialog.timerEvents, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.timerEvents >= 3; }, 5000));
}

TEST_F(DialogTest, TheSameIdReplacesAndAKilledTimerIsSilent) {
  ASSERT_TRUE(dialog.Create());
  ASSERT_EQ(dialog.SetTimer(1, 10), 1u);
  ASSERT_EQ(dialog.SetTimer(1, 10), 1u); // a second timer here would outlive the kill below
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.timerEvents >= 2; }, 5000));
  // True says that a timer of this id was running. The second call finds none, so setting the id
  // twice left a single timer.
  EXPECT_TRUE(dialog.KillTimer(1));
  EXPECT_FALSE(dialog.KillTimer(1));
  const int events = dialog.timerEvents;
  // A timer of the same period made after it expires three times: the killed one would have too.
  int witnessed = 0;
  QTimer witness;
  // Qt's default timers may be off by some per cent of their period; a precise one makes three
  // expiries a fair measure of the time gone by.
  witness.setTimerType(Qt::PreciseTimer);
  QObject::connect(&witness, &QTimer::timeout, [&] { ++witnessed; });
  witness.start(10);
  ASSERT_TRUE(QTest::qWaitFor([&] { return witnessed >= 3; }, 5000));
  EXPECT_EQ(dialog.timerEvents, events);
  EXPECT_FALSE(dialog.KillTimer(5)); // never set
}

TEST_F(DialogTest, AModalRunEndsWithItsResult) {
  struct Case {
    const char* name;
    std::function<void(TestDialog&)> act;
    int result;
  } cases[] = {
      {"OK button", [](TestDialog& d) { d.Item<QPushButton>(IDOK)->click(); }, IDOK},
      {"Escape", [](TestDialog& d) { QTest::keyClick(d.Window(), Qt::Key_Escape); }, IDCANCEL},
      {"OK with a value that fails stays open",
       [](TestDialog& d) {
         // 0 is below the minimum of 1, so the save behind OK fails and the dialog stays open. It
         // is then ended by hand, as DoModal would otherwise not return.
         d.Item<QLineEdit>(kEdit)->setText("0");
         d.Item<QPushButton>(IDOK)->click();
         EXPECT_FALSE(d.Ended());
         d.EndDialog(IDOK);
       },
       IDOK},
      {"window closed", [](TestDialog& d) { d.Window()->close(); }, IDCANCEL},
      {"Close with the system's own low bits",
       [](TestDialog& d) {
         // Windows uses the four low bits of a system command itself, so a handler has to mask
         // them off before comparing: SC_CLOSE | 0x2 is still a close.
         d.SendEvent({Msg::SysCommand, SC_CLOSE | 0x2});
       },
       IDCANCEL},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestDialog d;
    // Queued before the modal run starts, because DoModal returns only when the dialog ends; the
    // action runs once its event loop does.
    QTimer::singleShot(0, [&] { c.act(d); });
    EXPECT_EQ(d.DoModal(), c.result);
    EXPECT_EQ(d.Window(), nullptr);
  }
}

// -1 tells a dialog that could not be made from one that ended with IDOK or IDCANCEL.
TEST_F(DialogTest, AMissingTemplateFailsTheModalRun) {
  CDialog missing(12345);
  EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(DialogTest, AnOwnedWindowGoesWithItsOwnersWindowAndIsDeletedOnce) {
  TestDialog owner;
  ASSERT_TRUE(owner.Create());
  // Held by a pointer so that the test can destroy it at a chosen moment, after its window is gone
  // and while the owner still lives.
  auto owned = std::make_unique<TestDialog>(&owner);
  ASSERT_TRUE(owned->Create());
  EXPECT_EQ(owned->Window()->parentWidget(), owner.Window());
  ASSERT_EQ(owned->SetTimer(1, 10), 1u);

  owner.DestroyWindow(); // Qt deletes the owned window with it
  EXPECT_EQ(owned->Window(), nullptr);
  EXPECT_EQ(owned->GetDlgItem(kEdit), nullptr);
  EXPECT_FALSE(owned->KillTimer(1)); // its timers went with it
  // With no window left this has to do nothing, as does the destructor after it.
  owned->DestroyWindow();
  owned.reset();               // and nothing is deleted a second time
  ASSERT_TRUE(owner.Create()); // the owner can have its window again
}

TEST_F(DialogTest, TheSystemMenuHasMoveAndCloseAndTakesAppendedItems) {
  ASSERT_TRUE(dialog.Create());
  // False gives the dialog's own copy, the same one at each call, so an appended item is found
  // again. True throws the copy away and gives null; the next call with false starts from the
  // three standard entries, and a pointer from before is no longer to be used.
  CMenu* menu = dialog.GetSystemMenu(false);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->Items().size(), 3u);
  EXPECT_EQ(menu->Items()[0].id, SC_MOVE);
  EXPECT_TRUE(menu->Items()[1].separator);
  EXPECT_EQ(menu->Items()[2].id, SC_CLOSE);
  menu->AppendMenu(CMenu::MF_STRING, 0x20, "Extra");
  EXPECT_EQ(dialog.GetSystemMenu(false)->Items().back().text, "Extra");
  EXPECT_EQ(dialog.GetSystemMenu(true), nullptr);
  EXPECT_EQ(dialog.GetSystemMenu(false)->Items().size(), 3u);
}

} // namespace
} // namespace framework
