/*
 * Runs the application object through whole sessions with real dialogs. InitInstance blocks while
 * the panel is up, so each test first registers a WhenShown callback, which does the checking and
 * then closes the panel with a key so that the call can return. TestApp records the bytes written
 * to the port and the help contexts asked for, and ModalBoxes records the message boxes.
 */
#include "app/MotorPanelApp.h"

#include "ModalBoxes.h"
#include "TestApp.h"

#include "framework/Dialog.h"
#include "framework/Ids.h"
#include "panel/MotorPanelDlg.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace ravelin {
namespace {

using testing::ModalBoxes;
using testing::SeenBox;
using testing::TestApp;
using testing::WhenShown;
using testing::WindowTitled;

constexpr char kPanelTitle[] = "Stepper Motor Drive Controller";

class AppTest : public ::testing::Test {
protected:
  ModalBoxes boxes;
};

// Escape and Return must both end the panel, each tried on a fresh app so that the written bytes
// start out empty.
TEST_F(AppTest, InitInstanceRunsThePanelModallyAndWritesNothingOnTheWayOut) {
  for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
    SCOPED_TRACE(key);
    TestApp app;
    bool shown = false;
    WhenShown([] { return WindowTitled(kPanelTitle); },
              [&](QWidget* panel) {
                shown = true;
                EXPECT_NE(app.GetMainWnd(), nullptr);
                EXPECT_TRUE(app.written.empty()); // starting writes nothing
                // One single step from the start puts out the pattern 0 0 1 1, the 3 expected
                // after the panel has closed.
                static_cast<CMotorPanelDlg*>(app.GetMainWnd())
                    ->Item<QPushButton>(res::IDC_SINGLE_STEP)
                    ->click();
                QTest::keyClick(panel->focusWidget(), Qt::Key(key));
              });
    // False is the expected result even when the panel ran normally.
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(shown);
    EXPECT_EQ(app.GetMainWnd(), nullptr);
    EXPECT_EQ(WindowTitled(kPanelTitle), nullptr);
    // The panel and its port are gone by now; the last pattern stayed on the lines.
    EXPECT_EQ(app.written, std::vector<std::uint8_t>{3});
  }
}

TEST_F(AppTest, F1AsksForTheHelpOfTheDialogInFront) {
  TestApp app;
  const SeenBox failed{"Failed to launch help.\nThere is no help file at " + app.HelpFilePath() +
                           ".",
                       "Ravelin", QMessageBox::Warning};
  WhenShown([] { return WindowTitled(kPanelTitle); },
            [&](QWidget* panel) {
              QTest::keyClick(panel->focusWidget(), Qt::Key_F1);
              // The context is 0x20000 plus the dialog's resource number: IDD_CONTROL_PANEL is
              // 102, or 0x66, and IDD_ABOUT is 100, or 0x64.
              EXPECT_EQ(app.helpContexts, std::vector<unsigned>{0x20066});
              EXPECT_EQ(boxes.seen, std::vector<SeenBox>{failed});

              // F1 with a modifier held is not a request for help, so the count stays at one.
              for (auto mods : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
                QTest::keyClick(panel->focusWidget(), Qt::Key_F1, mods);
              EXPECT_EQ(app.helpContexts.size(), 1u);

              // Registered before the command is sent, because the About box is modal and
              // SendEvent comes back only once it has closed.
              WhenShown([] { return WindowTitled("About Ravelin"); },
                        [&](QWidget* about) {
                          QTest::keyClick(about->focusWidget(), Qt::Key_F1);
                          EXPECT_EQ(app.helpContexts.back(), 0x20064u);
                          QTest::keyClick(about->focusWidget(), Qt::Key_Escape);
                        });
              app.GetMainWnd()->SendEvent({framework::Msg::SysCommand, res::IDM_ABOUT});
              // One failure box for each plain F1, the second raised from the About box.
              EXPECT_EQ(boxes.seen.size(), 2u);
              QTest::keyClick(panel->focusWidget(), Qt::Key_Escape);
            });
  app.InitInstance();
  // Checked again out here because a callback that never ran would leave the list empty and its
  // own checks unmade.
  EXPECT_EQ(app.helpContexts, (std::vector<unsigned>{0x20066, 0x20064}));
}

TEST_F(AppTest, APortThatCannotBeHadIsToldOnceThePanelIsShown) {
  TestApp app("No parallel port at address 0x378 was found.");
  WhenShown(
      [] { return WindowTitled(kPanelTitle); },
      [&](QWidget* panel) {
        // The warning may come after the panel is shown, so the event loop runs until it does, for
        // at most five seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.seen.empty(); }, 5000));
        ASSERT_EQ(boxes.seen.size(), 1u);
        EXPECT_TRUE(boxes.seen[0].text.startsWith("No parallel port at address 0x378 was found."));
        EXPECT_EQ(boxes.seen[0].caption, "Ravelin");
        EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Warning);
        // The panel goes on working.
        auto* step =
            static_cast<CMotorPanelDlg*>(app.GetMainWnd())->Item<QPushButton>(res::IDC_SINGLE_STEP);
        step->click();
        EXPECT_EQ(app.written, std::vector<std::uint8_t>{3});
        QTest::keyClick(panel->focusWidget(), Qt::Key_Escape);
      });
  app.InitInstance();
  // Still one after the step and the close: the failure is not told again.
  EXPECT_EQ(boxes.seen.size(), 1u);
}

} // namespace
} // namespace ravelin
