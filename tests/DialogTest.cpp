#include "framework/Dialog.h"

#include "framework/Resources.h"

#include "NoFreeDescriptors.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <unistd.h>

namespace framework {
namespace {

constexpr int kTestTemplate = 900;
constexpr int kGo = 13;

constexpr ControlTemplate kControls[] = {
    {IDOK, ControlKind::PushButton, "OK", {100, 5, 40, 14}, kVisible | kDefPushButton | kTabStop},
    {kGo, ControlKind::PushButton, "Go", {20, 20, 40, 14}, kVisible | kTabStop | kGroup},
    {kNoId, ControlKind::GroupBox, "Box", {5, 5, 80, 50}, kVisible},
};
constexpr DialogTemplate kTemplate{
    kTestTemplate, kPopup | kCaption | kSysMenu, {0, 0, 150, 60}, "Test", "MS Sans Serif", 8, kControls};

// A dialog of its own, counting what reaches it.
class TestDialog final : public CDialog {
public:
  TestDialog() : CDialog(kTestTemplate) {}
  int timerEvents = 0;
  int goClicks = 0;

protected:
  bool OnEvent(Event& e) override {
    if (e.msg == Msg::Timer)
      ++timerEvents;
    else if (e.msg == Msg::Command && e.id == kGo)
      ++goClicks;
    else
      return false;
    return true;
  }
};

class TestResources final : public ResourceModule {
public:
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
  void TearDown() override { AfxSetResourceModule(previous_); }

  TestResources resources_;
  const ResourceModule* previous_ = nullptr;
};

TEST_F(DialogTest, BuildsItsWindowInDialogUnitsOfItsFont) {
  TestDialog dialog;
  ASSERT_TRUE(dialog.Create());
  const BaseUnits units = dialog.Units();
  EXPECT_GT(units.x, 3);
  EXPECT_GT(units.y, 6);
  EXPECT_EQ(dialog.Window()->size(), DluToPixels(kTemplate.rect, units).size());
  EXPECT_EQ(dialog.GetDlgItem(kGo)->geometry(), DluToPixels(kControls[1].rect, units));
  EXPECT_EQ(dialog.Window()->windowTitle(), "Test");
}

TEST_F(DialogTest, AGroupBoxNeverTakesTheClicksOfTheControlsInIt) {
  TestDialog dialog;
  ASSERT_TRUE(dialog.Create());
  dialog.Window()->show();
  auto* go = dialog.Item<QPushButton>(kGo);
  const QPoint centre = go->geometry().center();
  QTest::mouseClick(dialog.Window()->childAt(centre), Qt::LeftButton, {},
                    dialog.Window()->childAt(centre)->mapFrom(dialog.Window(), centre));
  EXPECT_EQ(dialog.goClicks, 1);
}

TEST_F(DialogTest, ExpiriesMissedWhileBusyArriveAsOneEvent) {
  TestDialog dialog;
  ASSERT_TRUE(dialog.Create());
  ASSERT_EQ(dialog.SetTimer(7, 10), 7u);
  ::usleep(120'000); // a dozen periods go by with the thread held up
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog.timerEvents, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.timerEvents >= 3; }, 5000));
}

TEST_F(DialogTest, TheSameIdReplacesAndAKilledTimerIsSilent) {
  TestDialog dialog;
  ASSERT_TRUE(dialog.Create());
  ASSERT_EQ(dialog.SetTimer(1, 10), 1u);
  ASSERT_EQ(dialog.SetTimer(1, 10), 1u); // a second timer here would outlive the kill below
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.timerEvents >= 2; }, 5000));
  EXPECT_TRUE(dialog.KillTimer(1));
  EXPECT_FALSE(dialog.KillTimer(1));
  const int events = dialog.timerEvents;
  QTest::qWait(60);
  EXPECT_EQ(dialog.timerEvents, events);
  EXPECT_FALSE(dialog.KillTimer(5)); // never set
}

TEST_F(DialogTest, ATimerThatCannotBeMadeReportsZero) {
  TestDialog dialog;
  ASSERT_TRUE(dialog.Create());
  unsigned made = 0;
  {
    ravelin::testing::NoFreeDescriptors none; // none left for a timerfd
    made = dialog.SetTimer(1, 10);
  }
  EXPECT_EQ(made, 0u);
  EXPECT_EQ(dialog.SetTimer(1, 10), 1u);
}

TEST_F(DialogTest, AModalRunEndsWithItsResult) {
  struct Case {
    const char* name;
    std::function<void(TestDialog&)> act;
    int result;
  } cases[] = {
      {"OK button", [](TestDialog& d) { d.Item<QPushButton>(IDOK)->click(); }, IDOK},
      {"Escape", [](TestDialog& d) { QTest::keyClick(d.Window(), Qt::Key_Escape); }, IDCANCEL},
      {"Enter on another button clicks it",
       [](TestDialog& d) {
         d.GetDlgItem(kGo)->setFocus();
         QTest::keyClick(d.GetDlgItem(kGo), Qt::Key_Return);
         EXPECT_EQ(d.goClicks, 1);
         EXPECT_FALSE(d.Ended());
         d.EndDialog(IDOK);
       },
       IDOK},
      {"window closed", [](TestDialog& d) { d.Window()->close(); }, IDCANCEL},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestDialog dialog;
    QTimer::singleShot(0, [&] { c.act(dialog); });
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(dialog.Window(), nullptr);
  }
}

TEST_F(DialogTest, AMissingTemplateFailsTheModalRun) {
  CDialog dialog(12345);
  EXPECT_EQ(dialog.DoModal(), -1);
}

TEST_F(DialogTest, TheSystemMenuHasMoveAndCloseAndTakesAppendedItems) {
  TestDialog dialog;
  ASSERT_TRUE(dialog.Create());
  CMenu* menu = dialog.GetSystemMenu(false);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->Items().size(), 3u);
  EXPECT_EQ(menu->Items()[0].id, SC_MOVE);
  EXPECT_EQ(menu->Items()[2].id, SC_CLOSE);
  menu->AppendMenu(CMenu::MF_STRING, 0x20, "Extra");
  EXPECT_EQ(dialog.GetSystemMenu(false)->Items().back().text, "Extra");
}

} // namespace
} // namespace framework
